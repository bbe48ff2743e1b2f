#pragma once

#include "platform/MessageMap.h"
#include "platform/WindowImpl.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/VxAccessibleView.h"
#include "skin/core/VxDialog.h"
#include "skin/core/VxElementRegistry.h"
#include "skin/core/VxKeyboardFocus.h"
#include "skin/core/VxLayerSettings.h"
#include "skin/core/VxLinkLauncher.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxViewImpl.h"
#include "skin/core/VxViewSite.h"
#include "skin/core/VxViewToolTip.h"

#include <commctrl.h>
#include <windows.h>

// The view of a skinned dialog: the only child window of the dialog host. It
// reads the layer layout into its three panels (header, body, footer), lays
// them out over its client area, paints them through a back buffer that is
// re-rendered only where something changed, and turns mouse input into
// element states, element messages and notifications to its parent (the
// host). Its keyboard focus lets Tab, Space and Enter do what the mouse does,
// and its accessible object shows the elements to screen readers. T is the
// view class itself, TPanel the panels' container class.
template <class T, class TPanel, class TBase, class TWinTraits>
class CVxDialogViewImpl : public ATL::CWindowImpl<T, TBase, TWinTraits>,
                          public CVxViewImpl<T>,
                          public IVxViewSite
{
public:
    DECLARE_WND_CLASS_EX(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW + 1)

    CVxDialogViewImpl() = default;
    // Destroys the panels' element trees.
    ~CVxDialogViewImpl() override;

    // Reads a layer layout (UTF-8 XML, root "layer") into the settings and
    // the panels. False for a document that does not parse or has another
    // root; the panels are then left empty.
    bool LoadLayer(const char* text);

    // Creates the view window (once: a view that has a window returns it),
    // makes it the panels' container window and gives it one tooltip.
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCWSTR name = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR id = 0, LPVOID param = nullptr);

    // The first element with the id in the header, the body, then the footer.
    CVxWindow* FindChildByCmdID(int id);
    // Marks a rectangle of the client area for re-rendering and repainting.
    void InvalidateArea(const RECT& rect);
    // Marks everything for re-rendering and repainting.
    void RedrawAll();
    // Repaints an element's rectangle; with 'checkVisibility' only when it
    // and its ancestors are visible.
    void RedrawElement(CVxWindow* element, bool checkVisibility);
    // Places header, footer and body in the client area.
    void LayoutPanels();
    // Lays the panels out and draws them at a display scale from now on (the
    // panels keep it across layer loads).
    void SetScale(const VxScale& scale);
    const VxScale& GetScale() const { return m_scale; }
    // Shows or hides the native windows inside the loaded panels (header,
    // footer, body).
    void ShowAllRealWindows(bool show);
    // Tells screen readers that an element's text changed (throttled per
    // element).
    void OnElementTextChanged(const CVxWindow& element);
    // Tells screen readers that an element was enabled or disabled; a focused
    // element that can no longer take the focus passes it on.
    void OnElementAvailabilityChanged(const CVxWindow& element);
    // Makes the view a dialog with a message to screen readers (a notice):
    // its role is a dialog's and its texts are its description.
    void SetAlert(bool alert) { m_alert = alert; }
    // Tells screen readers that the alert appeared, so that they read it.
    void AnnounceAlert();
    // Who starts the browser for a clicked link (the desktop's shell unless
    // replaced); the launcher must outlive the view.
    void SetLinkLauncher(IVxLinkLauncher& launcher) { m_linkLauncher = &launcher; }

    const VxLayerSettings& GetLayer() const { return m_layer; }
    bool IsLayerLoaded() const { return m_layerLoaded; }
    TPanel& GetHeader() { return m_header; }
    TPanel& GetBody() { return m_body; }
    TPanel& GetFooter() { return m_footer; }
    bool IsHeaderLoaded() const { return m_headerLoaded; }
    bool IsBodyLoaded() const { return m_bodyLoaded; }
    bool IsFooterLoaded() const { return m_footerLoaded; }
    VxElementHandle GetHoverElement() const { return m_hoverElement; }
    VxElementHandle GetPressedElement() const { return m_pressedElement; }
    HWND GetToolTip() const { return m_toolTip.Window(); }
    CVxKeyboardFocus& GetKeyboardFocus() { return m_focus; }

    // clang-format off
    BEGIN_MSG_MAP(CVxDialogViewImpl)
        MESSAGE_RANGE_HANDLER(WM_MOUSEFIRST, kLastRelayedMouseMessage, OnRelayMouseToToolTip)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PRINT, OnPrint)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        MESSAGE_HANDLER(WM_UPDATEUISTATE, OnUpdateUiState)
        MESSAGE_HANDLER(WM_GETOBJECT, OnGetObject)
        MESSAGE_HANDLER(VXM_DODEFAULTACTION, OnDoDefaultAction)
        MESSAGE_HANDLER(VXM_ACCESSIBLECHILDREN, OnAccessibleChildren)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        NOTIFY_CODE_HANDLER(VXNM_INVALIDATERECT, OnInvalidateRectNotify)
        NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
        MESSAGE_HANDLER(WM_NOTIFY, OnForwardToParent)
        MESSAGE_HANDLER(WM_COMMAND, OnForwardToParent)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
    // clang-format on

private:
    // The mouse messages copied to the tooltip: WM_MOUSEMOVE to WM_MOUSEHWHEEL.
    static constexpr UINT kLastRelayedMouseMessage = 0x20D;

    LRESULT OnRelayMouseToToolTip(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPrint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnEraseBackground(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDblClk(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCaptureChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetCursor(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnUpdateUiState(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnGetObject(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDoDefaultAction(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnAccessibleChildren(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnInvalidateRectNotify(int id, LPNMHDR header, BOOL& bHandled);
    LRESULT OnCustomDraw(int id, LPNMHDR header, BOOL& bHandled);
    LRESULT OnForwardToParent(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    // Loads a panel from the first child element of the layer with the tag;
    // that element, or null when there is none or it does not load.
    static const TiXmlElement* LoadPanel(TPanel& panel, const TiXmlElement& layer, const char* tag);
    // Destroys the panels' element trees.
    void DestroyPanels();
    // Renders what is dirty into the back buffer and copies all of it to 'dc'.
    void PaintTo(HDC dc);

    // The element under a point: the header's, else the body's, else the
    // footer's; null when none (or when the handle's element is gone).
    VxElementHandle HitTest(int x, int y);
    VxElementHandle HitTestPanel(TPanel& panel, bool loaded, int x, int y);
    // ModifyState, then a repaint when the element's look depends on it.
    void SetState(CVxWindow* element, DWORD add, DWORD remove);
    // Tells the parent about an element (hover, leave, press).
    void NotifyParent(UINT code, UINT itemId);
    void NotifyCommand(UINT itemId, const char* itemClass);
    // The screen may show other elements now: screen readers are told, once
    // the messages in the queue have run, if their children changed.
    void CheckAccessibleChildren();
    // Asks the host window to run a system command (move, maximise).
    void SendHostCommand(WPARAM command);

    // IVxViewSite, for the keyboard focus and the accessible object.
    HWND GetSiteWindow() const override { return this->m_hWnd; }
    VxViewPanels GetSitePanels() override;
    void RepaintElement(CVxWindow& element) override { RedrawElement(&element, true); }
    void ChangeElementState(CVxWindow& element, DWORD add, DWORD remove) override
    {
        SetState(&element, add, remove);
    }
    void NotifyItem(UINT code, UINT itemId) override { NotifyParent(code, itemId); }
    void NotifyItemCommand(UINT itemId, const char* itemClass) override
    {
        NotifyCommand(itemId, itemClass);
    }
    void OpenLink(const std::wstring& href) override { VxOpenLink(*m_linkLauncher, href); }
    bool IsSiteAlert() const override { return m_alert; }

    TPanel m_header;
    TPanel m_body;
    TPanel m_footer;
    GdiObject<HBITMAP> m_backBuffer;
    VxScale m_scale;
    VxElementHandle m_hoverElement = 0;
    VxElementHandle m_pressedElement = 0;
    bool m_trackingLeave = false;
    bool m_captured = false;
    VxLayerSettings m_layer;
    bool m_headerLoaded = false;
    bool m_bodyLoaded = false;
    bool m_footerLoaded = false;
    bool m_layerLoaded = false;
    bool m_dirty = false;
    bool m_fullRedraw = true;
    CVxViewToolTip m_toolTip;
    GdiObject<HRGN> m_dirtyRegion;
    CVxKeyboardFocus m_focus{*this};
    CVxAccessibleViewOwner m_accessible;
    bool m_alert = false;
    bool m_childrenCheckPosted = false;
    CVxShellLinkLauncher m_shellLinks;
    IVxLinkLauncher* m_linkLauncher = &m_shellLinks;
};
