/*
 * Implements the dialog view, a child window whose content is three panel elements (header, body,
 * footer) read from a "layer" XML document. LoadLayer builds the panels, OnSize makes a back
 * buffer and LayoutPanels stacks header, body and footer inside it. Invalidations accumulate in a
 * dirty region that PaintTo redraws into the buffer before copying the buffer to the screen. Mouse
 * input is hit-tested to element handles that are looked up in the registry each time. A press
 * captures the mouse, and a release over the same element opens its link or sends VXNM_COMMAND to
 * the host. Keyboard focus and accessibility go through m_focus and m_accessible.
 */
#include "skin/core/VxDialogViewImpl.h"

#include "skin/core/VxDialogView.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>
#include <windowsx.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// System commands the view asks of its host: moving by the header, and
// maximising or restoring by a double click on it (each with HTCAPTION in
// the low bits, as the system sends them for a caption).
constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;
// A double click toggles between this and restore, depending on whether the host is maximised.
constexpr WPARAM kMaximizeByCaption = SC_MAXIMIZE | HTCAPTION;
constexpr WPARAM kRestoreByCaption = SC_RESTORE | HTCAPTION;

// The element kinds that a press in the header presses instead of moving the
// window, and those that a double click in the header leaves alone.
constexpr const char* kHeaderPressedKinds[] = {"button", "imgbtn", "tabctrl", "link", "check"};
// tabctrl and check are absent here, so a double click on them in the header still maximises or
// restores the host.
constexpr const char* kHeaderDoubleClickKinds[] = {"button", "imgbtn", "link"};

// Linear scan that stops at the first kind the element matches.
template <size_t N> bool IsAnyClass(const CVxWindow& element, const char* const (&kinds)[N])
{
    for (const char* kind : kinds)
        if (element.IsClass(kind))
            return true;
    return false;
}

// Null means the handle is no longer registered; every caller treats that as the element having
// gone.
CVxWindow* Lookup(VxElementHandle handle)
{
    return VxElementRegistry::Instance().GetElement(handle);
}

// Example: format "0,0,-0,%d" with height 40 gives "0,0,-0,40"; snprintf truncates anything longer
// than the buffer.
std::string FormatPosition(const char* format, int height)
{
    char text[48];
    std::snprintf(text, sizeof(text), format, height);
    return text;
}

// An absent height attribute leaves 0.
int HeightAttribute(const TiXmlElement& element)
{
    int height = 0;
    element.QueryIntAttribute("height", &height);
    return height;
}

// Places an element as its container would: the rectangle it may take.
void Place(CVxWindow& element, int x, int y, int cx, int cy)
{
    // Only the rectangle and SWP_SHOWWINDOW are set; the element sizes itself within this space.
    WINDOWPOS pos = {};
    pos.x = x;
    pos.y = y;
    pos.cx = cx;
    pos.cy = cy;
    pos.flags = SWP_SHOWWINDOW;
    SendElementMessage(&element, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
}

} // namespace

// The window is let go first, then every panel is sent WM_DESTROY.
template <class T, class TPanel, class TBase, class TWinTraits>
CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::~CVxDialogViewImpl()
{
    this->ReleaseWindow();
    DestroyPanels();
}

template <class T, class TPanel, class TBase, class TWinTraits>
bool CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::LoadLayer(const char* text)
{
    // Everything is cleared before parsing, so a failed load leaves an empty, unloaded view rather
    // than the previous layout.
    m_layerLoaded = false;
    m_layer = VxLayerSettings();
    m_focus.Clear();
    DestroyPanels();
    m_headerLoaded = m_bodyLoaded = m_footerLoaded = false;

    TiXmlDocument document;
    const TiXmlElement* layer = nullptr;
    // A null text or a parse failure leaves 'layer' null and takes the failure path below.
    if (text != nullptr && ParseVxXml(document, text))
        layer = document.RootElement();
    // Only a root named "layer" is accepted; otherwise the now-empty view is redrawn and the load
    // fails.
    if (layer == nullptr || std::strcmp(layer->Value(), "layer") != 0) {
        RedrawAll();
        return false;
    }
    m_layer = ReadLayerSettings(*layer);

    // Example: a header with height 40 gets pos "0,0,-0,40", overriding any pos it declared.
    if (const TiXmlElement* header = LoadPanel(m_header, *layer, "header")) {
        m_headerLoaded = true;
        m_header.SetAttribute("pos", FormatPosition("0,0,-0,%d", HeightAttribute(*header)), true);
    }
    // Example: a footer with height 30 gets pos "0,-30,-0,-0".
    if (const TiXmlElement* footer = LoadPanel(m_footer, *layer, "footer")) {
        m_footerLoaded = true;
        m_footer.SetAttribute("pos", FormatPosition("0,-%d,-0,-0", HeightAttribute(*footer)), true);
    }
    // A panel that is missing or fails to load only clears its own flag; the layer still counts as
    // loaded even with no panels at all.
    if (LoadPanel(m_body, *layer, "body") != nullptr) {
        m_bodyLoaded = true;
        m_body.SetAttribute("pos", "0,0,-0,-0", true);
    }
    m_layerLoaded = true;

    // Without a window, placement waits for the first WM_SIZE.
    if (this->m_hWnd != nullptr) {
        // The new elements are placed at once rather than at the next resize.
        LayoutPanels();
        RedrawAll();
        // The old hover and press handles named elements that no longer exist.
        m_hoverElement = m_pressedElement = 0;
    }
    return true;
}

template <class T, class TPanel, class TBase, class TWinTraits>
const TiXmlElement*
CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::LoadPanel(TPanel& panel, const TiXmlElement& layer,
                                                           const char* tag)
{
    // Only the first child with the tag is read.
    const TiXmlElement* element = layer.FirstChildElement(tag);
    if (element == nullptr || !panel.Load(*element))
        return nullptr;
    return element;
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::DestroyPanels()
{
    // Each panel is destroyed whether or not it is loaded.
    SendElementMessage(&m_header, WM_DESTROY, 0, 0);
    SendElementMessage(&m_body, WM_DESTROY, 0, 0);
    SendElementMessage(&m_footer, WM_DESTROY, 0, 0);
}

template <class T, class TPanel, class TBase, class TWinTraits>
HWND CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::Create(HWND parent, const RECT* rect,
                                                             LPCWSTR name, DWORD style,
                                                             DWORD exStyle, UINT_PTR id,
                                                             LPVOID param)
{
    // A second Create returns the existing window and changes nothing.
    if (this->m_hWnd != nullptr)
        return this->m_hWnd;
    const HWND window = ATL::CWindowImpl<T, TBase, TWinTraits>::Create(parent, rect, name, style,
                                                                       exStyle, id, param);
    if (window == nullptr)
        return nullptr;
    // The panels learn the window they draw into.
    m_header.SetContainer(window);
    m_body.SetContainer(window);
    m_footer.SetContainer(window);

    m_toolTip.Create(window);
    // The new window starts with no accumulated region, which means the whole area.
    m_dirtyRegion.reset();
    // Focus cues stay hidden until the keyboard is used.
    m_focus.HideCues();
    return window;
}

// Search order is header, body, footer, so an id found in more than one panel resolves to the
// earliest.
template <class T, class TPanel, class TBase, class TWinTraits>
CVxWindow* CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::FindChildByCmdID(int id)
{
    if (m_headerLoaded)
        if (CVxWindow* found = m_header.FindChildByCmdID(id))
            return found;
    if (m_bodyLoaded)
        if (CVxWindow* found = m_body.FindChildByCmdID(id))
            return found;
    if (m_footerLoaded)
        return m_footer.FindChildByCmdID(id);
    return nullptr;
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::InvalidateArea(const RECT& rect)
{
    // If creating the region fails while none is held, the held region stays null, which PaintTo
    // treats as the whole area.
    GdiObject<HRGN> area(::CreateRectRgnIndirect(&rect));
    if (!m_dirtyRegion)
        m_dirtyRegion = std::move(area);
    else if (area)
        ::CombineRgn(m_dirtyRegion.get(), m_dirtyRegion.get(), area.get(), RGN_OR);
    // Without a window there is nothing on the screen to invalidate (and a
    // null window would mean every window of the desktop).
    if (this->m_hWnd != nullptr)
        ::InvalidateRect(this->m_hWnd, &rect, FALSE);
    // m_dirty makes the next PaintTo redraw the back buffer, not just copy it.
    m_dirty = true;
    // At most one accessibility check is queued however many invalidations arrive.
    CheckAccessibleChildren();
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::RedrawAll()
{
    // A null region together with m_fullRedraw means the whole buffer is redrawn.
    m_fullRedraw = true;
    m_dirty = true;
    m_dirtyRegion.reset();
    if (this->m_hWnd != nullptr)
        ::InvalidateRect(this->m_hWnd, nullptr, FALSE);
    CheckAccessibleChildren();
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::RedrawElement(CVxWindow* element,
                                                                    bool checkVisibility)
{
    // Null elements are ignored; hidden ones are ignored only when visibility is checked.
    if (element == nullptr || (checkVisibility && !element->IsVisible(true)))
        return;
    InvalidateArea(element->GetRect());
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::LayoutPanels()
{
    // The client rectangle starts at 0,0, so its right and bottom are its size.
    RECT client = {};
    ::GetClientRect(this->m_hWnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A zero width, as when minimised, places nothing and skips the redraw.
    if (width == 0)
        return;
    LONG headerBottom = 0;
    if (m_headerLoaded) {
        // The header is offered the whole client area and takes its height from its pos; its
        // bottom is where the body starts.
        Place(m_header, client.left, client.top, width, height);
        headerBottom = m_header.GetRect().bottom;
    }
    LONG footerHeight = 0;
    if (m_footerLoaded) {
        // The footer is placed twice: first over the whole area to learn its height, then at the
        // bottom with that height.
        Place(m_footer, client.left, client.top, width, height);
        footerHeight = m_footer.GetRect().bottom - m_footer.GetRect().top;
        Place(m_footer, client.left, client.bottom - footerHeight, width, footerHeight);
    }
    if (m_bodyLoaded)
        Place(m_body, client.left, headerBottom, width,
              client.bottom - footerHeight - headerBottom);
    // Every new layout repaints the whole buffer.
    RedrawAll();
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::SetScale(const VxScale& scale)
{
    // All three panels share the view's scale.
    m_scale = scale;
    m_header.SetScale(scale);
    m_body.SetScale(scale);
    m_footer.SetScale(scale);
    // Elements are laid out again only when there is a window to measure.
    if (this->m_hWnd != nullptr)
        LayoutPanels();
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::ShowAllRealWindows(bool show)
{
    // Panels that failed to load are skipped.
    if (m_headerLoaded)
        m_header.ShowAllRealWindows(show);
    if (m_footerLoaded)
        m_footer.ShowAllRealWindows(show);
    if (m_bodyLoaded)
        m_body.ShowAllRealWindows(show);
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::PaintTo(HDC dc)
{
    // A full redraw drops the accumulated region, so the panels below draw with no clip.
    if (m_fullRedraw) {
        m_dirtyRegion.reset();
        m_fullRedraw = false;
    }
    // Before the first size, or at zero width, there is no buffer and nothing is painted; m_dirty
    // stays set, so the first buffer is fully drawn.
    if (!m_backBuffer)
        return;
    // When nothing is dirty, the existing buffer is copied as it is.
    if (m_dirty) {
        const MemoryDC memory;
        const SelectedObject bitmap(memory, m_backBuffer.get());
        // Panels draw with the default font at the view's scale and a transparent text background.
        const SelectedObject font(memory, VxFontPool::Instance().GetFont(0, m_scale));
        const int oldMode = ::SetBkMode(memory, TRANSPARENT);
        // Drawing is clipped to the accumulated region; with none, the whole buffer is redrawn.
        if (m_dirtyRegion)
            ::SelectClipRgn(memory, m_dirtyRegion.get());
        // Panels draw in the order header, body, footer, so a later panel covers an earlier one
        // where they overlap.
        for (const auto& [panel, loaded] : {std::pair<TPanel*, bool>{&m_header, m_headerLoaded},
                                            {&m_body, m_bodyLoaded},
                                            {&m_footer, m_footerLoaded}})
            if (loaded)
                panel->RedrawRegion(memory, m_dirtyRegion.get());
        // The focus cue is drawn last, above every panel.
        m_focus.PaintCue(memory);
        ::SelectClipRgn(memory, nullptr);
        ::SetBkMode(memory, oldMode);
        m_dirtyRegion.reset();
        m_dirty = false;
    }
    // The whole buffer is copied at the origin; BeginPaint's clipping limits what reaches the
    // screen.
    BITMAP size = {};
    ::GetObjectW(m_backBuffer.get(), sizeof(size), &size);
    const MemoryDC memory;
    const SelectedObject bitmap(memory, m_backBuffer.get());
    ::BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnRelayMouseToToolTip(UINT uMsg,
                                                                               WPARAM wParam,
                                                                               LPARAM lParam,
                                                                               BOOL& bHandled)
{
    // bHandled is cleared so the mouse message still reaches its own handler.
    m_toolTip.Relay(uMsg, wParam, lParam);
    bHandled = FALSE;
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    // The old buffer goes first; at zero width none is made, and PaintTo then draws nothing.
    m_backBuffer.reset();
    RECT client = {};
    ::GetClientRect(this->m_hWnd, &client);
    if (client.right - client.left == 0)
        return 0;
    const HDC screen = ::GetDC(nullptr);
    // The buffer matches the screen's format and the client size.
    m_backBuffer.reset(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    ::ReleaseDC(nullptr, screen);
    if (m_backBuffer) {
        const MemoryDC memory;
        const SelectedObject bitmap(memory, m_backBuffer.get());
        ::FillRect(memory, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    // LayoutPanels ends with RedrawAll, so the new buffer is filled completely at the next paint.
    LayoutPanels();
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnPrint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // For WM_PRINT, wParam is the target DC; it gets the same back-buffer copy as the screen.
    PaintTo(reinterpret_cast<HDC>(wParam));
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(this->m_hWnd, &paint);
    PaintTo(dc);
    ::EndPaint(this->m_hWnd, &paint);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    // The buffer is freed with the window; a new window makes its own on its first WM_SIZE.
    m_backBuffer.reset();
    // The tooltip and the mouse state go with the window, so that a later
    // view window starts afresh.
    m_toolTip.Destroy();
    m_trackingLeave = m_captured = false;
    m_hoverElement = m_pressedElement = 0;
    m_focus.Clear();
    m_focus.Events().ForgetChildren();
    m_childrenCheckPosted = false;
    m_accessible.Reset();
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnEraseBackground(UINT, WPARAM, LPARAM,
                                                                           BOOL&)
{
    // Nonzero tells the system the background is erased, so it is never filled before PaintTo
    // covers the client from the buffer.
    return 1;
}

template <class T, class TPanel, class TBase, class TWinTraits>
VxElementHandle CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::HitTestPanel(TPanel& panel,
                                                                              bool loaded, int x,
                                                                              int y)
{
    // Returns 0 for an unloaded panel or for a handle the registry no longer knows.
    if (!loaded)
        return 0;
    const VxElementHandle handle = panel.HitTest(x, y, true);
    return Lookup(handle) != nullptr ? handle : 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
VxElementHandle CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::HitTest(int x, int y)
{
    // The header wins where panels overlap, then the body, then the footer.
    if (const VxElementHandle found = HitTestPanel(m_header, m_headerLoaded, x, y))
        return found;
    if (const VxElementHandle found = HitTestPanel(m_body, m_bodyLoaded, x, y))
        return found;
    return HitTestPanel(m_footer, m_footerLoaded, x, y);
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::SetState(CVxWindow* element, DWORD add,
                                                               DWORD remove)
{
    // Only elements that ask for it are redrawn, and only while visible.
    element->ModifyState(add, remove);
    if (element->NeedRedrawWhenStateChange())
        RedrawElement(element, true);
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::NotifyParent(UINT code, UINT itemId)
{
    // idFrom is the view's own control id, so the host sees the view as the sender.
    VxItemNotify notify = {};
    notify.hdr.hwndFrom = this->m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(this->m_hWnd));
    notify.hdr.code = code;
    notify.itemId = itemId;
    ::SendMessageW(::GetParent(this->m_hWnd), WM_NOTIFY, notify.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&notify));
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::NotifyCommand(UINT itemId,
                                                                    const char* itemClass)
{
    // The class string is only borrowed for the synchronous send.
    VxCommandNotify notify = {};
    notify.hdr.hwndFrom = this->m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(this->m_hWnd));
    notify.hdr.code = VXNM_COMMAND;
    notify.itemId = itemId;
    notify.itemClass = itemClass;
    ::SendMessageW(::GetParent(this->m_hWnd), WM_NOTIFY, notify.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&notify));
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::CheckAccessibleChildren()
{
    // At most one check is queued; if posting fails, the flag stays false and the next call tries
    // again.
    if (this->m_hWnd == nullptr || m_childrenCheckPosted)
        return;
    // The flag is cleared when the posted message is handled.
    m_childrenCheckPosted = ::PostMessageW(this->m_hWnd, VXM_ACCESSIBLECHILDREN, 0, 0) != FALSE;
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::SendHostCommand(WPARAM command)
{
    ::SendMessageW(::GetParent(this->m_hWnd), WM_SYSCOMMAND, command, 0);
}

// Each handler below looks an element up again after anything that may have
// run other code (element messages, notifications): the parent may change or
// replace the elements in between.

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnMouseMove(UINT, WPARAM wParam,
                                                                     LPARAM lParam, BOOL&)
{
    // Leave tracking is armed once per entry into the window; OnMouseLeave re-arms it for the next
    // entry.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, this->m_hWnd, 0};
        m_trackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const VxElementHandle handle = HitTest(x, y);
    CVxWindow* element = Lookup(handle);
    // Over no element, the previous hover state is left as it was.
    if (element == nullptr)
        return 0;
    // A disabled element gets no move message, but the host still hears of the hover.
    if (!element->IsDisabled(true))
        SendElementMessage(element, WM_MOUSEMOVE, wParam, MAKELPARAM(x, y));
    // The element is looked up again, because the move message may have run code that removed it.
    if ((element = Lookup(handle)) != nullptr)
        NotifyParent(VXNM_MOUSEHOVER, element->GetCmdID());
    // Staying over the same element sends no leave or enter.
    if (handle == m_hoverElement)
        return 0;

    const VxElementHandle oldHandle = m_hoverElement;
    CVxWindow* old = Lookup(oldHandle);
    // A disabled old element gets no leave, and neither does one that is gone.
    if (old != nullptr && !old->IsDisabled(true)) {
        // The id is read first, since the leave message may remove the element.
        const UINT oldId = old->GetCmdID();
        SetState(old, 0, kVxStateHover);
        SendElementMessage(old, WM_MOUSELEAVE, 0, 0);
        NotifyParent(VXNM_MOUSELEAVE, oldId);
    }
    element = Lookup(handle);
    if (element != nullptr && !element->IsDisabled(true))
        SetState(element, kVxStateHover, 0);
    // The new handle is recorded even for a disabled element, and the tooltip follows it; a null
    // element hides the tooltip.
    m_hoverElement = handle;
    m_toolTip.Track(element);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    // The system ends leave tracking after this message, so the next move must arm it again.
    m_trackingLeave = false;
    m_toolTip.Track(nullptr);
    // Both ids are 0 when nothing was hovered or pressed.
    UINT itemId = 0;
    if (CVxWindow* hover = Lookup(m_hoverElement)) {
        itemId = hover->GetCmdID();
        SetState(hover, 0, kVxStateHover);
        SendElementMessage(hover, WM_MOUSELEAVE, 0, 0);
    }
    m_hoverElement = 0;
    // Leaving the window ends any press, so no click follows.
    if (CVxWindow* pressed = Lookup(m_pressedElement)) {
        // The pressed element's id goes before the hovered one's.
        itemId = pressed->GetCmdID();
        SetState(pressed, 0, kVxStatePressed);
    }
    m_pressedElement = 0;
    NotifyParent(VXNM_MOUSELEAVE, itemId);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnLButtonDown(UINT, WPARAM wParam,
                                                                       LPARAM lParam, BOOL&)
{
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // The header is tested first, because a press there may move the window instead.
    VxElementHandle handle = HitTestPanel(m_header, m_headerLoaded, x, y);
    if (handle != 0) {
        // A press in the header moves the window, unless it presses one of
        // the header's buttons (or the layer is a child window).
        const CVxWindow* element = Lookup(handle);
        // The element is not null here, because HitTestPanel only returns handles the registry
        // knows. A child-window layer never moves its host and presses the element instead.
        if (!IsAnyClass(*element, kHeaderPressedKinds) && (m_layer.style & WS_CHILD) == 0) {
            // A minimised host is not moved, but the press is still consumed.
            if ((StyleOf(::GetParent(this->m_hWnd)) & WS_MINIMIZE) == 0)
                SendHostCommand(kMoveByCaption);
            return 0;
        }
    } else {
        handle = HitTestPanel(m_body, m_bodyLoaded, x, y);
        if (handle == 0)
            handle = HitTestPanel(m_footer, m_footerLoaded, x, y);
    }
    CVxWindow* element = Lookup(handle);
    // A second press while one is held is ignored.
    if (element == nullptr || element->IsDisabled(true) || m_captured)
        return 0;

    ::SetCapture(this->m_hWnd);
    m_captured = true;
    // Hover is set to the pressed element, so a release without movement counts as over it.
    m_hoverElement = handle;
    m_pressedElement = handle;
    SetState(element, kVxStatePressed, 0);
    SendElementMessage(element, WM_LBUTTONDOWN, wParam, MAKELPARAM(x, y));
    if ((element = Lookup(handle)) != nullptr)
        NotifyParent(VXNM_LBUTTONDOWN, element->GetCmdID());
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnLButtonUp(UINT, WPARAM wParam,
                                                                     LPARAM lParam, BOOL&)
{
    // The flag is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends leaves the
    // press for this handler to end.
    if (m_captured) {
        m_captured = false;
        ::ReleaseCapture();
    }
    const VxElementHandle handle = m_pressedElement;
    m_pressedElement = 0;
    CVxWindow* pressed = Lookup(handle);
    if (pressed == nullptr)
        return 0;
    SetState(pressed, 0, kVxStatePressed);
    // While captured, moves keep updating the hover element, so a release over another element
    // gives no click.
    if (handle != m_hoverElement)
        return 0;
    SendElementMessage(pressed, WM_LBUTTONUP, wParam,
                       MAKELPARAM(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    // The element is looked up again, because the button-up message may have removed it.
    if ((pressed = Lookup(handle)) == nullptr)
        return 0;
    // A link takes the place of a command; an element with both only opens the link.
    if (!pressed->GetHref().empty()) {
        OpenLink(pressed->GetHref());
        return 0;
    }
    // An element with id 0 sends no command.
    if (pressed->GetCmdID() != 0) {
        // The class name is copied so that it stays valid even if the host removes the element
        // during the notification.
        const std::string itemClass = pressed->GetObjectClass();
        NotifyCommand(pressed->GetCmdID(), itemClass.c_str());
    }
    return 0;
}

// Another window took the mouse while an element was held down (a menu, a
// drag, SetCapture elsewhere): the release will never come to us, so the
// press ends here without a command and the next press starts afresh.
template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnCaptureChanged(UINT, WPARAM,
                                                                          LPARAM lParam, BOOL&)
{
    // Capture moving to the view itself does not end the press.
    if (!m_captured || reinterpret_cast<HWND>(lParam) == this->m_hWnd)
        return 0;
    m_captured = false;
    const VxElementHandle handle = m_pressedElement;
    m_pressedElement = 0;
    if (CVxWindow* pressed = Lookup(handle))
        SetState(pressed, 0, kVxStatePressed);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnLButtonDblClk(UINT, WPARAM,
                                                                         LPARAM lParam, BOOL&)
{
    const CVxWindow* element =
        Lookup(HitTestPanel(m_header, m_headerLoaded, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    // Only a resizable layer toggles, and only when the double click is on a header element that
    // is not one of the listed kinds.
    if (element == nullptr || IsAnyClass(*element, kHeaderDoubleClickKinds) || !m_layer.resizable)
        return 0;
    // A maximised host is restored; any other host is maximised.
    const bool maximized = (StyleOf(::GetParent(this->m_hWnd)) & WS_MAXIMIZE) != 0;
    SendHostCommand(maximized ? kRestoreByCaption : kMaximizeByCaption);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnSetCursor(UINT, WPARAM, LPARAM, BOOL&)
{
    // A disabled or vanished hover element gets the arrow cursor.
    CVxWindow* hover = Lookup(m_hoverElement);
    if (hover != nullptr && !hover->IsDisabled(true))
        hover->SetCursor();
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // Returning 1 keeps the default procedure from setting the cursor again.
    return 1;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnInvalidateRectNotify(int, LPNMHDR header,
                                                                                BOOL&)
{
    // The notify header starts a VxInvalidateRectNotify whose rectangle is in the view's
    // coordinates.
    InvalidateArea(reinterpret_cast<const VxInvalidateRectNotify*>(header)->rect);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnCustomDraw(int id, LPNMHDR header,
                                                                      BOOL& bHandled)
{
    // Custom draw goes back to the control that sent it, so the control draws itself.
    return ATL::ReflectNotification(this->m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id),
                                    reinterpret_cast<LPARAM>(header), bHandled);
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnForwardToParent(UINT uMsg, WPARAM wParam,
                                                                           LPARAM lParam, BOOL&)
{
    // The host's answer becomes the view's answer.
    return ::SendMessageW(::GetParent(this->m_hWnd), uMsg, wParam, lParam);
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnKeyDown(UINT uMsg, WPARAM wParam,
                                                                   LPARAM lParam, BOOL&)
{
    // Keys the focus handles stop here.
    if (m_focus.OnKeyDown(wParam, lParam))
        return 0;
    // Keys the focus does not use keep their meaning for the host (Enter, Esc).
    return ::SendMessageW(::GetParent(this->m_hWnd), uMsg, wParam, lParam);
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    // The focus object decides what gains focus when the view does.
    m_focus.OnViewFocus(true);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnKillFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    m_focus.OnViewFocus(false);
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnUpdateUiState(UINT, WPARAM wParam,
                                                                         LPARAM, BOOL& bHandled)
{
    // The default procedure records the new state and hands it down.
    m_focus.OnUpdateUiState(wParam);
    bHandled = FALSE;
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnGetObject(UINT, WPARAM wParam,
                                                                     LPARAM lParam, BOOL& bHandled)
{
    // Both the handling and the result come from the accessibility object.
    return m_accessible.Answer(*this, m_focus, wParam, lParam, bHandled);
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnDoDefaultAction(UINT, WPARAM wParam,
                                                                           LPARAM, BOOL&)
{
    // wParam carries the element handle, and its default action is a click through the focus
    // object.
    m_focus.Click(static_cast<VxElementHandle>(wParam));
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnAccessibleChildren(UINT, WPARAM, LPARAM,
                                                                              BOOL&)
{
    // The flag is cleared first, so changes made during this check can queue another.
    m_childrenCheckPosted = false;
    m_focus.Events().ChildrenMayHaveChanged(this->m_hWnd, GetSitePanels());
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
LRESULT CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnTimer(UINT, WPARAM wParam, LPARAM,
                                                                 BOOL& bHandled)
{
    // Timers other than the name-change timer go on to later handlers.
    if (wParam != kVxNameChangeTimer) {
        bHandled = FALSE;
        return 0;
    }
    // The current tick count lets the events object time its name-change announcements.
    m_focus.Events().OnNameChangeTimer(this->m_hWnd, GetSitePanels(), ::GetTickCount());
    return 0;
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::AnnounceAlert()
{
    // Alerts are raised only while the view is visible.
    if (this->m_hWnd != nullptr && ::IsWindowVisible(this->m_hWnd))
        m_focus.Events().Alert(this->m_hWnd);
}

template <class T, class TPanel, class TBase, class TWinTraits>
VxViewPanels CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::GetSitePanels()
{
    // Panels that failed to load are passed as null.
    return {m_headerLoaded ? &m_header : nullptr, m_bodyLoaded ? &m_body : nullptr,
            m_footerLoaded ? &m_footer : nullptr};
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnElementTextChanged(const CVxWindow& element)
{
    // The tick count goes with the change so the events object can time its announcement.
    m_focus.Events().NameChanged(this->m_hWnd, GetSitePanels(), element, ::GetTickCount());
}

template <class T, class TPanel, class TBase, class TWinTraits>
void CVxDialogViewImpl<T, TPanel, TBase, TWinTraits>::OnElementAvailabilityChanged(
    const CVxWindow& element)
{
    // The state-change event is raised before the focus reacts to the element's new availability.
    m_focus.Events().StateChanged(this->m_hWnd, GetSitePanels(), element);
    m_focus.OnElementAvailabilityChanged(element);
}

// The engine's one view.
template class CVxDialogViewImpl<CVxDialogView, CVxDialog, ATL::CWindow,
                                 ATL::CWinTraits<kVxDialogViewStyle, 0>>;
