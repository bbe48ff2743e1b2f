/*
 * Keeps the keyboard focus of one view as an element handle rather than a pointer, and looks the
 * element up in the registry at each use, since elements can be destroyed or replaced between
 * calls. Tab moves the focus, Space and Enter click the focused element, and other keys go to the
 * element itself. Each change repaints the old and the new element so that PaintCue draws the
 * rectangle in the right place. Focus, state and name events go to screen readers through
 * m_events.
 */
#include "skin/core/VxKeyboardFocus.h"

#include "skin/core/VxFocusCue.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxViewSite.h"
#include "skin/core/VxWindow.h"

#include <string>

namespace {

// The previous-key-state bit of a key message: set for auto-repeats.
constexpr LPARAM kKeyRepeat = 0x40000000;

// Null when the handle no longer names a live element, including handle 0.
CVxWindow* Lookup(VxElementHandle handle)
{
    return VxElementRegistry::Instance().GetElement(handle);
}

bool IsKeyDown(int key)
{
    // GetKeyState sets the high bit, which makes the SHORT negative, while the key is down as of
    // the message being handled.
    return ::GetKeyState(key) < 0;
}

} // namespace

CVxWindow* CVxKeyboardFocus::GetFocused()
{
    CVxWindow* element = Lookup(m_focused);
    // A handle whose element is gone is dropped here, so later calls start from no focus.
    if (element == nullptr) {
        m_focused = 0;
        return nullptr;
    }
    if (!element->CanTakeFocus()) {
        // The search starts from the current handle, and SetFocused raises the focus event for the
        // element found. When no element can take the focus, the result is null.
        SetFocused(VxNextFocus(m_site.GetSitePanels(), m_focused, true));
        element = Lookup(m_focused);
    }
    return element;
}

CVxWindow* CVxKeyboardFocus::PeekFocused() const
{
    CVxWindow* element = Lookup(m_focused);
    // Reads only: a stale or unfocusable handle stays in m_focused.
    return element != nullptr && element->CanTakeFocus() ? element : nullptr;
}

bool CVxKeyboardFocus::PrepareFocus(VxElementHandle handle)
{
    CVxWindow* element = Lookup(handle);
    if (element == nullptr || !element->CanTakeFocus())
        return false;
    // Refocusing the same element repaints nothing.
    if (handle == m_focused)
        return true;
    if (CVxWindow* old = Lookup(m_focused))
        m_site.RepaintElement(*old);
    m_focused = handle;
    m_site.RepaintElement(*element);
    return true;
}

void CVxKeyboardFocus::SetFocused(VxElementHandle handle)
{
    CVxWindow* element = Lookup(handle);
    if (element == nullptr || !element->CanTakeFocus()) {
        // An element that cannot take the focus clears it instead.
        handle = 0;
        element = nullptr;
    }
    // The same element again raises no second focus event.
    if (handle == m_focused)
        return;
    if (CVxWindow* old = Lookup(m_focused))
        m_site.RepaintElement(*old);
    m_focused = handle;
    // Clearing the focus repaints the old element but raises no event.
    if (element != nullptr) {
        m_site.RepaintElement(*element);
        m_events.FocusChanged(m_site.GetSiteWindow(), m_site.GetSitePanels(), element);
    }
}

void CVxKeyboardFocus::Move(bool forward)
{
    SetFocused(VxNextFocus(m_site.GetSitePanels(), m_focused, forward));
}

bool CVxKeyboardFocus::OnKeyDown(WPARAM key, LPARAM flags)
{
    // Combinations with Ctrl or Alt are left to the parent, for Tab as well.
    const bool withModifier = IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU);
    if (key == VK_TAB) {
        if (withModifier)
            return false;
        Move(!IsKeyDown(VK_SHIFT));
        ShowCues();
        return true;
    }
    CVxWindow* focused = GetFocused();
    // With no focused element every key except Tab returns false, so Enter and Esc reach the
    // parent.
    if (focused == nullptr || withModifier)
        return false;
    if (key == VK_SPACE || key == VK_RETURN) {
        // Holding the key down clicks once.
        if ((flags & kKeyRepeat) == 0)
            Click(focused->GetHandle());
        // Auto-repeats are still reported as used, so they do not fall through to the parent.
        return true;
    }
    // Other keys are the element's own (the arrows of a tab control).
    const VxElementHandle handle = focused->GetHandle();
    // The handle and name are taken before the message because the element's handler may rename or
    // replace the element.
    const std::wstring name = focused->GetAccessibleName();
    // A zero result means the element did not use the key.
    if (SendElementMessage(focused, WM_KEYDOWN, key, flags) == 0)
        return false;
    ShowCues();
    if ((focused = Lookup(handle)) != nullptr && focused->GetAccessibleName() != name)
        m_events.NameChangedByUser(m_site.GetSiteWindow(), m_site.GetSitePanels(), *focused);
    return true;
}

void CVxKeyboardFocus::OnViewFocus(bool gained)
{
    // Repaints on loss too, because PaintCue draws only while the view has the keyboard.
    if (CVxWindow* element = Lookup(m_focused))
        m_site.RepaintElement(*element);
    if (gained)
        if (CVxWindow* element = GetFocused())
            m_events.FocusChanged(m_site.GetSiteWindow(), m_site.GetSitePanels(), element);
}

void CVxKeyboardFocus::HideCues()
{
    m_cues.Show(m_site.GetSiteWindow(), false);
}

void CVxKeyboardFocus::ShowCues()
{
    // ShowCues acts only on the first key: once the cues are shown, nothing more is repainted.
    if (m_cues.IsShown())
        return;
    m_cues.Show(m_site.GetSiteWindow(), true);
    if (CVxWindow* element = Lookup(m_focused))
        m_site.RepaintElement(*element);
}

void CVxKeyboardFocus::OnUpdateUiState(WPARAM wParam)
{
    const bool wasShown = m_cues.IsShown();
    m_cues.OnUpdateUiState(wParam);
    // Repaints only when the shown state flipped, which is the only case that changes the drawn
    // rectangle.
    if (m_cues.IsShown() != wasShown)
        if (CVxWindow* element = Lookup(m_focused))
            m_site.RepaintElement(*element);
}

void CVxKeyboardFocus::OnElementAvailabilityChanged(const CVxWindow& element)
{
    // Only the focused element matters; the focus moves forward.
    if (element.GetHandle() == m_focused && !element.CanTakeFocus())
        Move(true);
}

// Each step looks the element up again: the element messages and the
// notifications run other code, which may change or replace the elements.
void CVxKeyboardFocus::Click(VxElementHandle handle)
{
    // As under the mouse, nothing for an element that is disabled or hidden
    // (by the time a screen reader's request arrives, for example).
    CVxWindow* element = Lookup(handle);
    if (element == nullptr || element->IsDisabled(true) || !element->IsVisible(true) ||
        !VxViewTakesInput(m_site.GetSiteWindow()))
        return;
    const RECT& rect = element->GetRect();
    // The middle point in client coordinates, as a mouse message carries it. For a rectangle
    // (10,20)-(50,40) this gives x 30, y 30.
    const LPARAM middle = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);

    // The checked bit is kept from before the press so that a change made by the click can be
    // detected.
    const DWORD checked = element->GetState() & kVxStateChecked;
    // The element shows pressed while WM_LBUTTONDOWN is handled, and the pressed state is cleared
    // again before WM_LBUTTONUP.
    m_site.ChangeElementState(*element, kVxStatePressed, 0);
    SendElementMessage(element, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    if ((element = Lookup(handle)) == nullptr)
        return;
    m_site.NotifyItem(VXNM_LBUTTONDOWN, element->GetCmdID());
    if ((element = Lookup(handle)) == nullptr)
        return;
    m_site.ChangeElementState(*element, 0, kVxStatePressed);
    SendElementMessage(element, WM_LBUTTONUP, 0, middle);
    if ((element = Lookup(handle)) == nullptr)
        return;
    if ((element->GetState() & kVxStateChecked) != checked)
        m_events.StateChanged(m_site.GetSiteWindow(), m_site.GetSitePanels(), *element);
    // A link opens and sends no command, even when the element has a command id.
    if (!element->GetHref().empty()) {
        m_site.OpenLink(element->GetHref());
        return;
    }
    // Command id 0 sends no command notification.
    if (element->GetCmdID() != 0) {
        const std::string itemClass = element->GetObjectClass();
        m_site.NotifyItemCommand(static_cast<UINT>(element->GetCmdID()), itemClass.c_str());
    }
}

void CVxKeyboardFocus::PaintCue(HDC dc)
{
    const HWND view = m_site.GetSiteWindow();
    // Draws nothing unless an element is focused, the view window has the keyboard, and the cues
    // are shown.
    if (m_focused == 0 || view == nullptr || ::GetFocus() != view || !m_cues.IsShown())
        return;
    const CVxWindow* element = Lookup(m_focused);
    if (element != nullptr && element->CanTakeFocus())
        VxDrawFocusCue(dc, element->GetRect(), element->GetScale());
}
