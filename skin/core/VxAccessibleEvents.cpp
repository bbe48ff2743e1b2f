/*
 * Raises Windows accessibility events through NotifyWinEvent for elements drawn inside a host
 * view. An element's child id is its position plus one in the list that VxAccessibleElements
 * builds from the view's panels, and CHILDID_SELF stands for the view or an unlisted element.
 * m_nameChanges decides whether a name change may be raised now; refused ones wait on a view
 * timer, and OnNameChangeTimer raises those due and then resets or kills that timer.
 * ChildrenMayHaveChanged compares the element list with the last one it recorded.
 */
#include "skin/core/VxAccessibleEvents.h"

#include "skin/core/VxWindow.h"

#include <oleacc.h>

#include <algorithm>

namespace {

void Raise(DWORD event, HWND view, LONG childId)
{
    // A null or destroyed view gets no event.
    if (view != nullptr && ::IsWindow(view))
        ::NotifyWinEvent(event, view, OBJID_CLIENT, childId);
}

bool Contains(const std::vector<VxElementHandle>& list, VxElementHandle handle)
{
    return std::find(list.begin(), list.end(), handle) != list.end();
}

} // namespace

LONG VxAccessibleChildId(const VxViewPanels& panels, const CVxWindow* element)
{
    if (element == nullptr)
        return CHILDID_SELF;
    const std::vector<CVxWindow*> elements = VxAccessibleElements(panels);
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i] == element)
            return static_cast<LONG>(i + 1);
    return CHILDID_SELF;
}

void CVxAccessibleEvents::FocusChanged(HWND view, const VxViewPanels& panels,
                                       const CVxWindow* element)
{
    // Focus events are raised only while the view itself has keyboard focus.
    if (view != nullptr && ::GetFocus() == view)
        Raise(EVENT_OBJECT_FOCUS, view, VxAccessibleChildId(panels, element));
}

void CVxAccessibleEvents::StateChanged(HWND view, const VxViewPanels& panels,
                                       const CVxWindow& element)
{
    const LONG childId = VxAccessibleChildId(panels, &element);
    if (childId != CHILDID_SELF)
        Raise(EVENT_OBJECT_STATECHANGE, view, childId);
}

void CVxAccessibleEvents::NameChanged(HWND view, const VxViewPanels& panels,
                                      const CVxWindow& element, DWORD now)
{
    const LONG childId = VxAccessibleChildId(panels, &element);
    if (childId == CHILDID_SELF)
        return;
    // A refused change is not dropped; the timer is set to the delay NextDue returns.
    if (m_nameChanges.Allow(element.GetHandle(), now))
        Raise(EVENT_OBJECT_NAMECHANGE, view, childId);
    else if (view != nullptr)
        ::SetTimer(view, kVxNameChangeTimer, m_nameChanges.NextDue(now), nullptr);
}

void CVxAccessibleEvents::OnNameChangeTimer(HWND view, const VxViewPanels& panels, DWORD now)
{
    for (const VxElementHandle handle : m_nameChanges.TakeDue(now)) {
        const LONG childId =
            VxAccessibleChildId(panels, VxElementRegistry::Instance().GetElement(handle));
        // A handle whose element is no longer listed gives CHILDID_SELF and raises nothing.
        if (childId != CHILDID_SELF)
            Raise(EVENT_OBJECT_NAMECHANGE, view, childId);
    }
    const DWORD next = m_nameChanges.NextDue(now);
    if (next == INFINITE)
        ::KillTimer(view, kVxNameChangeTimer);
    else
        ::SetTimer(view, kVxNameChangeTimer, next, nullptr);
}

void CVxAccessibleEvents::NameChangedByUser(HWND view, const VxViewPanels& panels,
                                            const CVxWindow& element)
{
    const LONG childId = VxAccessibleChildId(panels, &element);
    // Unlike NameChanged, this raises at once and bypasses m_nameChanges.
    if (childId != CHILDID_SELF)
        Raise(EVENT_OBJECT_NAMECHANGE, view, childId);
}

void CVxAccessibleEvents::ChildrenMayHaveChanged(HWND view, const VxViewPanels& panels)
{
    std::vector<VxElementHandle> children;
    for (const CVxWindow* element : VxAccessibleElements(panels))
        children.push_back(element->GetHandle());
    if (m_childrenKnown && children == m_children)
        return;
    // The first call only records the list, so nothing is announced for the initial set.
    const bool announce = m_childrenKnown;
    const std::vector<VxElementHandle> old = std::move(m_children);
    m_children = std::move(children);
    m_childrenKnown = true;
    if (!announce)
        return;
    // Hide events use old positions and show events use new ones: old [A,B] and new [B,C] raise
    // hide for child 1 and show for child 2, then one reorder.
    for (size_t i = 0; i < old.size(); ++i)
        if (!Contains(m_children, old[i]))
            Raise(EVENT_OBJECT_HIDE, view, static_cast<LONG>(i + 1));
    for (size_t i = 0; i < m_children.size(); ++i)
        if (!Contains(old, m_children[i]))
            Raise(EVENT_OBJECT_SHOW, view, static_cast<LONG>(i + 1));
    Raise(EVENT_OBJECT_REORDER, view, CHILDID_SELF);
}

void CVxAccessibleEvents::ForgetChildren()
{
    // After this, the next ChildrenMayHaveChanged records the list again without announcing
    // anything.
    m_children.clear();
    m_childrenKnown = false;
}

void CVxAccessibleEvents::Alert(HWND view)
{
    Raise(EVENT_SYSTEM_ALERT, view, CHILDID_SELF);
}
