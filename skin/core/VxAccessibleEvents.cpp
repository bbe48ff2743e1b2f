#include "skin/core/VxAccessibleEvents.h"

#include "skin/core/VxWindow.h"

#include <oleacc.h>

namespace {

void Raise(DWORD event, HWND view, LONG childId)
{
    if (view != nullptr && ::IsWindow(view))
        ::NotifyWinEvent(event, view, OBJID_CLIENT, childId);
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
    if (childId != CHILDID_SELF && m_nameChanges.Allow(element.GetHandle(), now))
        Raise(EVENT_OBJECT_NAMECHANGE, view, childId);
}

void CVxAccessibleEvents::NameChangedByUser(HWND view, const VxViewPanels& panels,
                                            const CVxWindow& element)
{
    const LONG childId = VxAccessibleChildId(panels, &element);
    if (childId != CHILDID_SELF)
        Raise(EVENT_OBJECT_NAMECHANGE, view, childId);
}
