#pragma once

#include "skin/core/VxElementRegistry.h"
#include "skin/core/VxElementRole.h"
#include "skin/core/VxObject.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxScale.h"
#include "skin/core/VxSkinBase.h"
#include "skin/core/VxStyle.h"

#include <windows.h>

#include <string>

// State bits of an element, besides hover, pressed and disabled, which the
// skins look at too.
constexpr int kVxStateChecked = 0x04;
constexpr int kVxStateHidden = 0x08;

// The "notify" bits: which mouse events an element reports to its host window.
constexpr DWORD kVxNotifyMouseMove = 0x1;
constexpr DWORD kVxNotifyMouseLeave = 0x2;

// The "valign" and "align" values, kept OR-ed together.
constexpr DWORD kVxAlignTop = 0;
constexpr DWORD kVxAlignMiddle = 0x1000;
constexpr DWORD kVxAlignBottom = 0x2000;
constexpr DWORD kVxAlignLeft = 0;
constexpr DWORD kVxAlignCenter = 0x4000;
constexpr DWORD kVxAlignRight = 0x8000;

// What BeforePaint changed in a device context, with the old values, so that
// AfterPaint can put them back.
struct VxPaintState
{
    RECT textRect = {};
    HGDIOBJ oldFont = nullptr;
    COLORREF oldTextColor = CLR_INVALID;
    int oldBkMode = 0;
    COLORREF oldBkColor = CLR_INVALID;
};

// The base of every element of a skinned window: a lightweight object without
// a window of its own, built from one layout element, drawn by its host window
// into the host's back buffer. It holds a copy of its style class, its text,
// its rectangle in the host's client area, its state bits and its parsed
// position, and answers element messages through its message map.
class CVxWindow : public CVxObject
{
public:
    CVxWindow();
    // Unregisters the element's handle.
    ~CVxWindow() override;
    CVxWindow(const CVxWindow&) = delete;
    CVxWindow& operator=(const CVxWindow&) = delete;

    // Reads the text (with string-table tokens replaced), applies the
    // attributes in document order, then "show", "width", "height" and
    // "float", and measures an automatically sized element.
    bool Load(const TiXmlElement& element) override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;

    // Sets the mouse cursor of the element's style.
    virtual void SetCursor();
    virtual void SetContainer(HWND container);
    // The display scale the element is laid out and drawn at; containers hand
    // it down to the elements below them. Placing the element again is the
    // caller's matter.
    virtual void SetScale(const VxScale& scale);
    // The element's own handle when the point lies in its rectangle, else 0.
    virtual VxElementHandle HitTest(int x, int y, bool visibleOnly);
    // Whether the element looks different when hovered or pressed.
    virtual bool NeedRedrawWhenStateChange();
    virtual bool IsContainer() const;
    // Paints the background and the element when its rectangle meets the
    // region (any region when none is given); false when nothing was drawn.
    virtual bool RedrawRegion(HDC dc, HRGN region);
    virtual BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // Shows or hides the native windows that the element keeps on its
    // rectangle: its own ("realwnd") or those of the elements below it
    // (containers). Most elements have none and do nothing.
    virtual void ShowAllRealWindows(bool show);
    // What the element is to keyboard and screen-reader users; None in the
    // base, which containers and plain elements keep.
    virtual VxElementRole GetRole() const;
    // The name a screen reader gives the element: its text, or, when it has
    // none (pictures, image buttons), its "accname".
    virtual std::wstring GetAccessibleName() const;
    // The elements directly below this one, in layout order; none in the base.
    virtual size_t GetChildCount() const;
    virtual CVxWindow* GetChild(size_t index) const;

    // state := (state | add) & ~remove; returns the old state.
    DWORD ModifyState(DWORD add, DWORD remove);
    bool IsVisible(bool checkAncestors) const;
    bool IsDisabled(bool checkAncestors) const;
    // Whether a click on the element does something: its role acts on clicks
    // and it has an id to report or a target to open.
    bool HasClickAction() const;
    // Whether the keyboard may focus the element now: it has a click action
    // and it and its ancestors are visible and enabled.
    bool CanTakeFocus() const;
    // Replaces the text and re-measures an automatically sized element that is
    // not spanned by a four-item position. Repainting is the caller's matter.
    void SetInnerText(LPCWSTR text);
    // Parses a "pos" text; at run time (not loading) the container places the
    // element again. An empty text changes nothing and yields S_FALSE.
    HRESULT SetPosition(const char* text, bool loading);

    void DrawBackground(HDC dc);
    void BeforePaint(HDC dc, VxPaintState& state);
    void AfterPaint(HDC dc, const VxPaintState& state);

    // Asks the host view to repaint a rectangle of its client area with
    // VXNM_INVALIDATERECT. Nothing is sent (and 0 returned) while the element
    // or an ancestor is hidden or when the host window is gone.
    LRESULT NotifyInvalidateRect(const RECT& rect);

    VxElementHandle GetHandle() const { return m_handle; }
    VxElementHandle GetParentHandle() const { return m_parent; }
    void SetParentHandle(VxElementHandle parent) { m_parent = parent; }
    HWND GetContainer() const { return m_container; }
    const VxScale& GetScale() const { return m_scale; }
    int GetCmdID() const { return m_cmdId; }
    const RECT& GetRect() const { return m_rect; }
    DWORD GetPositionFlags() const { return m_positionFlags; }
    const VxPosition& GetPosition() const { return m_position; }
    const VxStyle& GetStyle() const { return m_style; }
    const std::wstring& GetInnerText() const { return m_text; }
    DWORD GetState() const { return m_state; }
    DWORD GetAlign() const { return m_valign | m_align; }
    const std::wstring& GetHref() const { return m_href; }
    const std::wstring& GetTip() const { return m_tip; }
    int GetTransparent() const { return m_transparent; }

    friend LRESULT SendElementMessage(CVxWindow* element, UINT message, WPARAM wParam,
                                      LPARAM lParam);

protected:
    BOOL& MessageHandledFlag() { return m_messageHandled; }
    // For controls that adjust their own copy of the style class (the text
    // layout flags of check and radio boxes).
    VxStyle& MutableStyle() { return m_style; }

    // The default handlers of the element messages, for derived classes that
    // extend them.
    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    CVxWindow* GetParent() const;

private:
    // The size the content needs: the four-item span, or the measured text.
    SIZE MeasureSize(bool proposed, SIZE extent) const;
    HFONT MeasuringFont() const;
    // Runs the size query of the element's message map.
    SIZE QuerySize(bool proposed, SIZE extent);
    void NotifyMouse(int action);

    VxElementHandle m_handle;
    VxElementHandle m_parent = 0;
    HWND m_container = nullptr;
    VxScale m_scale;
    int m_cmdId = 0;
    RECT m_rect = {};
    DWORD m_positionFlags = 0;
    VxStyle m_style;
    std::wstring m_text;
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
    DWORD m_state = 0;
    DWORD m_valign = kVxAlignTop;
    DWORD m_align = kVxAlignLeft;
    std::wstring m_href;
    int m_transparent = 0;
    std::wstring m_tip;
    std::wstring m_accName;
    VxPosition m_position;
    BOOL m_messageHandled = FALSE;
    DWORD m_notify = 0;
};

// Sends an element message: clears the element's handled flag and runs its
// message map. The result is 0 unless a handler sets it.
LRESULT SendElementMessage(CVxWindow* element, UINT message, WPARAM wParam, LPARAM lParam);
