/*
 * The "div" element: a container that owns child elements created from its XML children. Loading
 * clears any old children and then builds new ones, unless the panel is nested too deep. Scale,
 * container, painting, hit tests, mouse moves and real-window visibility all pass down to the
 * children in document order. WM_DESTROY tears the children down, and LoadChildren sends it to the
 * panel itself before rebuilding.
 */
#include "skin/core/VxPanel.h"

#include "skin/core/VxElementFactory.h"
#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxValueParsers.h"

#include <tinyxml.h>
#include <windowsx.h>

namespace {

constexpr char kKindName[] = "div";

bool IsFloating(const CVxWindow& element)
{
    return (element.GetPositionFlags() & kVxFloat) != 0;
}

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxPanel)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    ELEMENT_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
    CHAIN_ELEMENT_MSG_MAP(CVxContainerWnd)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxPanel::GetObjectClass() const
{
    return kKindName;
}

bool CVxPanel::Load(const TiXmlElement& element)
{
    // The panel's own attributes are applied before its children are built.
    if (!CVxContainerWnd::Load(element))
        return false;
    LoadChildren(element.FirstChildElement());
    return true;
}

void CVxPanel::LoadChildren(const TiXmlElement* first)
{
    // Goes through OnDestroy to destroy and drop any children from an earlier load.
    SendElementMessage(this, WM_DESTROY, 0, 0);
    // Past the depth limit the panel stays empty. With a limit of N, a panel with N ancestors
    // loads no children.
    if (GetDepth() >= kVxMaxElementDepth)
        return;
    for (const TiXmlElement* xml = first; xml != nullptr; xml = xml->NextSiblingElement()) {
        std::unique_ptr<CVxWindow> child = CreateElement(xml->Value());
        // Tags that CreateElement does not know are skipped.
        if (!child)
            continue;
        // Parent, container and scale are set before the child's Load. This lets a nested panel's
        // depth check in its own LoadChildren count through its ancestors.
        child->SetParentHandle(GetHandle());
        child->SetContainer(GetContainer());
        child->SetScale(GetScale());
        child->Load(*xml);
        m_children.push_back(std::move(child));
    }
}

int CVxPanel::GetDepth() const
{
    // Counts ancestors: 0 for a panel without a parent, and one more for each parent handle still
    // in the registry.
    int depth = 0;
    for (const CVxWindow* ancestor = GetParent(); ancestor != nullptr;
         ancestor = VxElementRegistry::Instance().GetElement(ancestor->GetParentHandle()))
        ++depth;
    return depth;
}

HRESULT CVxPanel::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxContainerWnd::SetAttribute(name, value, loading);
    // Per the CVxObject rule, the base has the first say on each attribute.
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "onlydrawchild") {
        // Nonzero makes the panel answer every hit test inside it by itself.
        m_onlyDrawChild = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    return E_FAIL;
}

void CVxPanel::SetContainer(HWND container)
{
    CVxContainerWnd::SetContainer(container);
    // Each child is told too, so containers nested below follow the same host window.
    for (const auto& child : m_children)
        child->SetContainer(container);
}

void CVxPanel::SetScale(const VxScale& scale)
{
    CVxContainerWnd::SetScale(scale);
    for (const auto& child : m_children)
        child->SetScale(scale);
}

VxElementHandle CVxPanel::HitTest(int x, int y, bool visibleOnly)
{
    const POINT point = {x, y};
    // A point outside the panel finds nothing, whatever the children cover.
    if (!::PtInRect(&GetRect(), point))
        return 0;
    if (m_onlyDrawChild != 0)
        return GetHandle();
    // Floating children first, then the others; in each pass the first in
    // document order that answers wins.
    for (const bool floating : {true, false})
        for (const auto& child : m_children) {
            // Hidden and transparent children are skipped. Floating children win over non-floating
            // ones that overlap them.
            if (!child->IsVisible(false) || child->GetTransparent() != 0 ||
                IsFloating(*child) != floating)
                continue;
            if (const VxElementHandle found = child->HitTest(x, y, visibleOnly))
                return found;
        }
    // A point inside the panel that no child claims hits the panel.
    return GetHandle();
}

bool CVxPanel::RedrawRegion(HDC dc, HRGN region)
{
    // When the base draws nothing, the children are not drawn either.
    if (!CVxContainerWnd::RedrawRegion(dc, region))
        return false;
    VxPaintState state;
    // BeforePaint and AfterPaint bracket the children's drawing, with 'state' carried between the
    // two calls.
    BeforePaint(dc, state);
    for (const auto& child : m_children)
        if (child->IsVisible(false))
            child->RedrawRegion(dc, region);
    AfterPaint(dc, state);
    return true;
}

CVxWindow* CVxPanel::FindChildByCmdID(int id)
{
    // Direct children are searched first, so one of them wins over a deeper element with the same
    // id. Nested containers are then searched in document order.
    for (const auto& child : m_children)
        if (child->GetCmdID() == id)
            return child.get();
    for (const auto& child : m_children)
        if (child->IsContainer())
            if (CVxWindow* found = static_cast<CVxContainerWnd*>(child.get())->FindChildByCmdID(id))
                return found;
    return nullptr;
}

void CVxPanel::ShowAllRealWindows(bool show)
{
    const bool visible = IsVisible(true);
    // A child's real windows show only if showing was asked, this panel is visible, and the child
    // itself is visible.
    for (const auto& child : m_children)
        child->ShowAllRealWindows(show && visible && child->IsVisible(false));
}

LRESULT CVxPanel::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    // WM_PAINT draws nothing here; drawing goes through RedrawRegion.
    return 0;
}

LRESULT CVxPanel::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    for (auto& child : m_children) {
        // Each child gets WM_DESTROY before it is freed, so nested panels release their own
        // children first.
        SendElementMessage(child.get(), WM_DESTROY, 0, 0);
        child.reset();
    }
    m_children.clear();
    return 0;
}

LRESULT CVxPanel::OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Every visible child under the point gets the move, including overlapping ones, in document
    // order.
    for (const auto& child : m_children)
        if (child->IsVisible(false) && ::PtInRect(&child->GetRect(), point))
            SendElementMessage(child.get(), uMsg, wParam, lParam);
    return 0;
}

LRESULT CVxPanel::OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxContainerWnd::OnShowWindow(uMsg, wParam, lParam, bHandled);
    // The real windows follow the show flag once the base has handled the message.
    ShowAllRealWindows(wParam != 0);
    return 0;
}
