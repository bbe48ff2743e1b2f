/*
 * Implements the base windowless element: it loads from an XML element, measures and places
 * itself, paints itself and reports to its container window. Each element registers with the
 * element registry and is referred to by handle; the parent is also kept as a handle and resolved
 * through the registry. Messages such as WM_PAINT, WM_NCCALCSIZE and WM_WINDOWPOSCHANGED are
 * dispatched through the element message map by SendElementMessage. Painting runs RedrawRegion,
 * then DrawBackground, then WM_PAINT, with BeforePaint and AfterPaint around the text.
 * Notifications reach the container as WM_NOTIFY.
 */
#include "skin/core/VxWindow.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/Utf8Text.h"
#include "skin/core/VxContainerWnd.h"
#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxString.h"
#include "skin/core/VxStringTokens.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxValueParsers.h"

#include <tinyxml.h>

namespace {

// The item class that element notifications name.
constexpr char kNotifyItemClass[] = "wnd";

// The width and the height modes of the position flags.
struct SizeModes
{
    DWORD full;
    DWORD fixed;
    DWORD automatic;
    DWORD mask;
};
// One table per axis lets ApplySizeAttribute serve both width and height.
constexpr SizeModes kWidthModes = {kVxWidthFull, kVxWidthFixed, kVxWidthAuto, kVxWidthModeMask};
constexpr SizeModes kHeightModes = {kVxHeightFull, kVxHeightFixed, kVxHeightAuto,
                                    kVxHeightModeMask};

// DrawText's horizontal and vertical alignment bits, which measuring ignores.
constexpr UINT kTextAlignmentBits = 0xF;

// ExtTextOutW with ETO_OPAQUE and no characters fills the rectangle with the DC's background
// colour, which 'background' sets to 'color'.
void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    const ScopedBkColor background(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Sets the width or the height mode from a "width" or "height" value, with the
// rectangle's edge and the fixed size it implies.
void ApplySizeAttribute(const char* value, const SizeModes& modes, DWORD& flags, LONG& edge,
                        int& fixed)
{
    // A missing value, "0", a negative number or any other text gives automatic size with a zero
    // edge. For width="120" the mode is fixed, 'fixed' is 120 and the edge is 120. 'fixed' keeps
    // its old value unless the mode is fixed.
    DWORD mode = modes.automatic;
    edge = 0;
    if (value != nullptr && std::string(value) == "full") {
        mode = modes.full;
    } else if (value != nullptr && ParseDecimal(value) > 0) {
        mode = modes.fixed;
        fixed = VxClampCoordinate(ParseDecimal(value));
        edge = fixed;
    }
    // Only this axis's mode bits are replaced, so the other axis and the flow or float bits stay
    // as they are.
    flags = (flags & ~modes.mask) | mode;
}

// A rectangle whose far edge lies before its near edge covers nothing.
bool IsInverted(const RECT& rect)
{
    return rect.right < rect.left || rect.bottom < rect.top;
}

} // namespace

// A null element gives 0. If no handler writes a result, the result is 0.
LRESULT SendElementMessage(CVxWindow* element, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (element == nullptr)
        return 0;
    // The handled flag is cleared before each dispatch so that an earlier message's flag does not
    // carry over.
    element->m_messageHandled = FALSE;
    LRESULT result = 0;
    element->ProcessElementMessage(message, wParam, lParam, result);
    return result;
}

// The registry handle is what HitTest returns and what notifications carry; the destructor
// unregisters it.
CVxWindow::CVxWindow() : m_handle(VxElementRegistry::Instance().Register(this)) {}

CVxWindow::~CVxWindow()
{
    VxElementRegistry::Instance().Unregister(m_handle);
}

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxWindow)
    ELEMENT_MESSAGE_HANDLER(WM_CREATE, OnCreate)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    ELEMENT_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    ELEMENT_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
END_ELEMENT_MSG_MAP()
// clang-format on

bool CVxWindow::Load(const TiXmlElement& element)
{
    m_text = WideFromUtf8(element.GetText());
    if (!m_text.empty())
        m_text = VxSubstituteStringTokens(m_text, [](int number) {
            // Numbered tokens in the text are replaced by strings from the string table.
            return VxString::Instance().Get(static_cast<UINT32>(number));
        });

    // The flags are cleared before the base load so that no mode from an earlier load survives.
    m_positionFlags = 0;
    CVxObject::Load(element);

    const char* show = element.Attribute("show");
    if (show != nullptr && *show != '\0') {
        // Any non-numeric or zero value hides the element, for example show="no". A missing or
        // empty attribute leaves the hidden bit as it was.
        const bool hidden = ParseDecimal(show) == 0;
        ModifyState(hidden ? kVxStateHidden : 0, hidden ? 0 : kVxStateHidden);
    }

    // A position with a corner has already made both axes automatic in SetPosition, so width,
    // height and float are ignored and no flow or float bit is set.
    if (m_position.HasCorner())
        return true;

    ApplySizeAttribute(element.Attribute("width"), kWidthModes, m_positionFlags, m_rect.right,
                       m_fixedWidth);
    ApplySizeAttribute(element.Attribute("height"), kHeightModes, m_positionFlags, m_rect.bottom,
                       m_fixedHeight);
    const bool autoWidth = (m_positionFlags & kVxWidthAuto) != 0;
    const bool autoHeight = (m_positionFlags & kVxHeightAuto) != 0;
    if (autoWidth || autoHeight) {
        // Measuring with proposed false uses the current rectangle, and the measured size becomes
        // the far edge.
        const SIZE measured = QuerySize(false, {0, 0});
        if (autoWidth)
            m_rect.right = measured.cx;
        if (autoHeight)
            m_rect.bottom = measured.cy;
    }

    const char* floating = element.Attribute("float");
    // A float value that is not zero gives kVxFloat; anything else, including no attribute, gives
    // kVxFlow.
    m_positionFlags |= floating != nullptr && ParseDecimal(floating) != 0 ? kVxFloat : kVxFlow;
    return true;
}

HRESULT CVxWindow::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // The base class gets the first chance at each attribute, and any success there ends the call.
    const HRESULT inherited = CVxObject::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (name == "class") {
        // "class" replaces the whole style, so crbg, crtext or font set earlier are lost. The
        // order of attributes therefore matters.
        m_style = VxStylePool::Instance().GetStyle(value);
        return S_OK;
    }
    if (name == "id") {
        m_cmdId = ParseDecimal(text);
        return S_FALSE;
    }
    if (name == "crbg") {
        m_style.crbg = ParseColor(text);
        return S_FALSE;
    }
    if (name == "crtext") {
        m_style.crtext = ParseColor(text);
        return S_FALSE;
    }
    if (name == "font") {
        // The font value is read as hexadecimal and used as a font pool key.
        m_style.font = VxFontPool::Instance().GetFont(ParseHex(text));
        return S_FALSE;
    }
    if (name == "href") {
        m_href = WideFromUtf8(text);
        return S_FALSE;
    }
    if (name == "tip") {
        m_tip = WideFromUtf8(text);
        return S_FALSE;
    }
    if (name == "accname") {
        m_accName = WideFromUtf8(text);
        return S_FALSE;
    }
    if (name == "valign") {
        if (value == "top")
            m_valign = kVxAlignTop;
        else if (value == "middle")
            m_valign = kVxAlignMiddle;
        else if (value == "bottom")
            m_valign = kVxAlignBottom;
        else
            return E_FAIL;
        // An unknown valign or align value gives E_FAIL and keeps the previous alignment.
        return S_OK;
    }
    if (name == "align") {
        if (value == "left")
            m_align = kVxAlignLeft;
        else if (value == "center")
            m_align = kVxAlignCenter;
        else if (value == "right")
            m_align = kVxAlignRight;
        else
            return E_FAIL;
        return S_OK;
    }
    if (name == "pos") {
        SetPosition(text, loading);
        return S_FALSE;
    }
    if (name == "transparent") {
        m_transparent = ParseDecimal(text);
        return S_FALSE;
    }
    if (name == "notify") {
        m_notify = static_cast<DWORD>(ParseDecimal(text));
        return S_FALSE;
    }
    return E_FAIL;
}

HRESULT CVxWindow::SetPosition(const char* text, bool loading)
{
    // When the text does not parse, nothing changes.
    if (!m_position.Parse(text))
        return S_FALSE;
    if (m_position.HasCorner())
        m_positionFlags = (m_positionFlags & ~(kVxWidthModeMask | kVxHeightModeMask)) |
                          kVxWidthAuto | kVxHeightAuto;
    // While loading, the parent is not asked to reposition the child; afterwards a container
    // parent places it again at once.
    if (!loading) {
        CVxWindow* parent = GetParent();
        if (parent != nullptr && parent->IsContainer())
            static_cast<CVxContainerWnd*>(parent)->RepositionChild(this);
    }
    return S_OK;
}

void CVxWindow::SetCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, m_style.cursor));
}

void CVxWindow::SetContainer(HWND container)
{
    m_container = container;
}

void CVxWindow::SetScale(const VxScale& scale)
{
    m_scale = scale;
}

VxElementHandle CVxWindow::HitTest(int x, int y, bool /*visibleOnly*/)
{
    const POINT point = {x, y};
    // PtInRect includes the left and top edges but not the right and bottom: with a rectangle of
    // {0,0,10,10}, the point (10,5) gives 0. 'visibleOnly' is not used.
    return ::PtInRect(&m_rect, point) ? m_handle : 0;
}

bool CVxWindow::NeedRedrawWhenStateChange()
{
    // A skin that reacts to state needs a repaint. A skin name the pool does not know falls
    // through to the hover font and colour checks.
    if (!m_style.skin.empty()) {
        const CVxSkinBase* skin = VxSkinPool::Instance().Get(m_style.skin);
        if (skin != nullptr && !skin->IgnoreState())
            return true;
    }
    return m_style.crhover != CLR_INVALID || m_style.hoverfont != nullptr ||
           m_style.crbghover != CLR_INVALID;
}

bool CVxWindow::IsContainer() const
{
    return false;
}

void CVxWindow::ShowAllRealWindows(bool /*show*/) {}

VxElementRole CVxWindow::GetRole() const
{
    return VxElementRole::None;
}

std::wstring CVxWindow::GetAccessibleName() const
{
    // The visible text wins over the accname attribute.
    return m_text.empty() ? m_accName : m_text;
}

size_t CVxWindow::GetChildCount() const
{
    return 0;
}

CVxWindow* CVxWindow::GetChild(size_t /*index*/) const
{
    return nullptr;
}

bool CVxWindow::HasClickAction() const
{
    // A clickable role alone is not enough: the element also needs a command id or an href.
    return VxRoleActsOnClick(GetRole()) && (m_cmdId != 0 || !m_href.empty());
}

bool CVxWindow::CanTakeFocus() const
{
    return HasClickAction() && IsVisible(true) && !IsDisabled(true);
}

bool CVxWindow::RedrawRegion(HDC dc, HRGN region)
{
    // Inverted rectangles are never drawn. A null region means drawing without a region test.
    if (IsInverted(m_rect))
        return false;
    // A rectangle without area meets no region (the platforms differ here).
    if (region != nullptr && (::IsRectEmpty(&m_rect) || !::RectInRegion(region, &m_rect)))
        return false;
    DrawBackground(dc);
    // The HDC travels in wParam to the WM_PAINT handler.
    SendElementMessage(this, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    return true;
}

void CVxWindow::DrawBackground(HDC dc)
{
    // A skin name takes precedence over colours even when the pool lacks that skin; in that case
    // nothing is filled.
    if (!m_style.skin.empty()) {
        if (CVxSkinBase* skin = VxSkinPool::Instance().Get(m_style.skin))
            skin->Draw(dc, m_rect, static_cast<int>(m_state), m_scale);
        return;
    }
    COLORREF color = m_style.crbg;
    if ((m_state & kVxStateHover) && m_style.crbghover != CLR_INVALID)
        color = m_style.crbghover;
    if (color != CLR_INVALID)
        FillSolid(dc, m_rect, color);
}

void CVxWindow::BeforePaint(HDC dc, VxPaintState& state)
{
    // The text rectangle is the element's rectangle shrunk by the margins, scaled.
    state.textRect =
        VxDeflateRect(m_rect, m_scale.Px(m_style.x_margin), m_scale.Px(m_style.y_margin));
    if (!m_style.skin.empty())
        state.oldBkMode = ::SetBkMode(dc, TRANSPARENT);
    if (m_style.crbg != CLR_INVALID)
        state.oldBkColor = ::SetBkColor(dc, m_style.crbg);

    HFONT font = m_style.font;
    COLORREF color = m_style.crtext;
    // Disabled takes priority over hover. A disabled element without crdisabled uses crtext and
    // never gets the hover font.
    if (IsDisabled(true)) {
        if (m_style.crdisabled != CLR_INVALID)
            color = m_style.crdisabled;
    } else if (m_state & kVxStateHover) {
        if (m_style.hoverfont != nullptr)
            font = m_style.hoverfont;
        if (m_style.crhover != CLR_INVALID)
            color = m_style.crhover;
    }
    if (font != nullptr)
        state.oldFont = ::SelectObject(dc, VxFontPool::Instance().ForScale(font, m_scale));
    if (color != CLR_INVALID)
        state.oldTextColor = ::SetTextColor(dc, color);
}

void CVxWindow::AfterPaint(HDC dc, const VxPaintState& state)
{
    // Each value recorded by BeforePaint is put back, and a value that was never set is skipped.
    if (state.oldFont != nullptr)
        ::SelectObject(dc, state.oldFont);
    if (state.oldTextColor != CLR_INVALID)
        ::SetTextColor(dc, state.oldTextColor);
    if (state.oldBkMode != 0)
        ::SetBkMode(dc, state.oldBkMode);
    if (state.oldBkColor != CLR_INVALID)
        ::SetBkColor(dc, state.oldBkColor);
}

DWORD CVxWindow::ModifyState(DWORD add, DWORD remove)
{
    const DWORD old = m_state;
    // Add is applied before remove, so a bit in both ends up cleared. The old state is returned so
    // callers can see which bits changed.
    m_state = (m_state | add) & ~remove;
    return old;
}

CVxWindow* CVxWindow::GetParent() const
{
    return VxElementRegistry::Instance().GetElement(m_parent);
}

bool CVxWindow::IsVisible(bool checkAncestors) const
{
    if (m_state & kVxStateHidden)
        return false;
    // Each ancestor is resolved through the registry, so the walk stops at the first parent handle
    // the registry cannot resolve.
    if (checkAncestors)
        for (const CVxWindow* ancestor = GetParent(); ancestor != nullptr;
             ancestor = ancestor->GetParent())
            if (ancestor->m_state & kVxStateHidden)
                return false;
    return true;
}

bool CVxWindow::IsDisabled(bool checkAncestors) const
{
    if (m_state & kVxStateDisabled)
        return true;
    if (checkAncestors)
        for (const CVxWindow* ancestor = GetParent(); ancestor != nullptr;
             ancestor = ancestor->GetParent())
            if (ancestor->m_state & kVxStateDisabled)
                return true;
    return false;
}

void CVxWindow::SetInnerText(LPCWSTR text)
{
    // Null becomes empty text.
    m_text = text != nullptr ? text : L"";
    const bool autoWidth = (m_positionFlags & kVxWidthAuto) != 0;
    const bool autoHeight = (m_positionFlags & kVxHeightAuto) != 0;
    // The size is only recomputed for an automatic axis, and not when the position has four
    // coordinates, which fixes both edges.
    if ((!autoWidth && !autoHeight) || m_position.count == 4)
        return;
    const SIZE measured = QuerySize(false, {0, 0});
    // The new size extends from the current left and top edges, clamped to the coordinate range.
    if (autoWidth)
        m_rect.right = VxClampCoordinate(static_cast<long long>(m_rect.left) + measured.cx);
    if (autoHeight)
        m_rect.bottom = VxClampCoordinate(static_cast<long long>(m_rect.top) + measured.cy);
}

SIZE CVxWindow::QuerySize(bool proposed, SIZE extent)
{
    // Measuring goes through the element message dispatch rather than calling MeasureSize
    // directly, so whatever handles WM_NCCALCSIZE for this element decides the size.
    SendElementMessage(this, WM_NCCALCSIZE, proposed, reinterpret_cast<LPARAM>(&extent));
    return extent;
}

HFONT CVxWindow::MeasuringFont() const
{
    HFONT font = m_style.font;
    // The font is taken from the nearest element, self or ancestor, that has one. When hovered,
    // the nearest hover font overrides it. Without either, the pool's font 0 at this scale is
    // used.
    for (const CVxWindow* ancestor = GetParent(); font == nullptr && ancestor != nullptr;
         ancestor = ancestor->GetParent())
        font = ancestor->m_style.font;

    if (m_state & kVxStateHover) {
        HFONT hoverFont = m_style.hoverfont;
        for (const CVxWindow* ancestor = GetParent(); hoverFont == nullptr && ancestor != nullptr;
             ancestor = ancestor->GetParent())
            hoverFont = ancestor->m_style.hoverfont;
        if (hoverFont != nullptr)
            font = hoverFont;
    }
    return font != nullptr ? VxFontPool::Instance().ForScale(font, m_scale)
                           : VxFontPool::Instance().GetFont(0, m_scale);
}

SIZE CVxWindow::MeasureSize(bool proposed, SIZE extent) const
{
    // Four coordinates fix the size, so no text is measured.
    if (m_position.count == 4)
        return m_position.Span(extent, m_scale);

    RECT rect = m_rect;
    if (proposed) {
        rect.right = VxClampCoordinate(static_cast<long long>(rect.left) + extent.cx);
        rect.bottom = VxClampCoordinate(static_cast<long long>(rect.top) + extent.cy);
    }
    const int xMargin = m_scale.Px(m_style.x_margin);
    const int yMargin = m_scale.Px(m_style.y_margin);
    rect = VxDeflateRect(rect, xMargin, yMargin);
    // The alignment bits are dropped because DT_CALCRECT only needs the size.
    UINT format = (VxConstTextFormat(m_style.textmode) & ~kTextAlignmentBits) | DT_CALCRECT;
    // With word break, the tall bottom edge lets the text wrap within the given width without
    // limiting its height.
    if (m_style.textmode & DT_WORDBREAK)
        rect.bottom = 0x7FFF;

    const MemoryDC dc;
    const SelectedObject font(dc, MeasuringFont());
    ::DrawTextW(dc, m_text.c_str(), -1, &rect, format);
    // The margins are added back on both sides: text of 50x16 with margins 4 and 2 gives 58x20.
    return {VxClampCoordinate(static_cast<long long>(VxRectWidth(rect)) + 2LL * xMargin),
            VxClampCoordinate(static_cast<long long>(VxRectHeight(rect)) + 2LL * yMargin)};
}

LRESULT CVxWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // A nonzero result here, unlike the 0 of the other handlers.
    return 1;
}

LRESULT CVxWindow::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    VxPaintState state;
    BeforePaint(dc, state);
    ::DrawTextW(dc, m_text.c_str(), -1, &state.textRect, VxConstTextFormat(m_style.textmode));
    AfterPaint(dc, state);
    return 0;
}

LRESULT CVxWindow::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

LRESULT CVxWindow::OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const WINDOWPOS& pos = *reinterpret_cast<const WINDOWPOS*>(lParam);
    const int x = VxClampCoordinate(pos.x);
    const int y = VxClampCoordinate(pos.y);
    ::OffsetRect(&m_rect, x - m_rect.left, y - m_rect.top);
    const SIZE offered = {pos.cx, pos.cy};
    const SIZE measured = QuerySize(true, offered);
    // Placement combines the offered size, the measured size, the mode flags and the fixed sizes
    // scaled to the current scale.
    m_rect = VxPlaceRect({x, y}, offered, measured, m_positionFlags,
                         m_scale.Px(SIZE{m_fixedWidth, m_fixedHeight}));
    return 0;
}

LRESULT CVxWindow::OnCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // lParam is an in-out SIZE: the offered extent goes in and the measured size comes out. A
    // nonzero wParam means the extent is proposed.
    SIZE& size = *reinterpret_cast<SIZE*>(lParam);
    size = MeasureSize(wParam != 0, size);
    return 0;
}

LRESULT CVxWindow::OnShowWindow(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // A nonzero wParam clears the hidden bit; zero sets it.
    ModifyState(wParam ? 0 : kVxStateHidden, wParam ? kVxStateHidden : 0);
    return 0;
}

LRESULT CVxWindow::OnMouseMove(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_notify & kVxNotifyMouseMove)
        NotifyMouse(kVxActionMouseMove);
    return 0;
}

LRESULT CVxWindow::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_notify & kVxNotifyMouseLeave)
        NotifyMouse(kVxActionMouseLeave);
    return 0;
}

void CVxWindow::NotifyMouse(int action)
{
    VxElementNotify notify = {};
    notify.hdr.hwndFrom = m_container;
    // Here idFrom is the container's own control id, and the element is named by itemId.
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_container));
    notify.hdr.code = VXNM_ELEMENT;
    notify.itemId = static_cast<UINT>(m_cmdId);
    notify.itemClass = kNotifyItemClass;
    notify.action = action;
    ::SendMessageW(m_container, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

LRESULT CVxWindow::NotifyInvalidateRect(const RECT& rect)
{
    // A hidden element or a missing container window sends nothing and returns 0.
    if (!IsVisible(true))
        return 0;
    if (m_container == nullptr || !::IsWindow(m_container))
        return 0;
    VxInvalidateRectNotify notify = {};
    // Unlike NotifyMouse, this sends the element's command id as idFrom and leaves hwndFrom null;
    // the registry handle names the element.
    notify.hdr.idFrom = static_cast<UINT_PTR>(m_cmdId);
    notify.hdr.code = VXNM_INVALIDATERECT;
    notify.element = m_handle;
    notify.rect = rect;
    return ::SendMessageW(m_container, WM_NOTIFY, static_cast<WPARAM>(m_cmdId),
                          reinterpret_cast<LPARAM>(&notify));
}
