/*
 * Shows markup held as a copy of the layout element and makes its links react to the mouse.
 * OnPaint walks the content with VxRichTextWalker. When the text is centred, a first walk only
 * measures. The drawing walk also records link rectangles on the first paint after loading or a
 * position change. DrawLinks then draws the links from those records. Mouse moves hit-test the
 * records to track the hovered link; a press and a release on the same link send VXNM_COMMAND to
 * the host view's parent. The hover and press indexes point into the records and are discarded
 * with them.
 */
#include "skin/controls/VxRichText.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxValueParsers.h"

#include <tinyxml.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kKindName[] = "richtext";

} // namespace

CVxRichText::CVxRichText() = default;

CVxRichText::~CVxRichText() = default;

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxRichText)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    ELEMENT_MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    ELEMENT_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxRichText::GetObjectClass() const
{
    return kKindName;
}

bool CVxRichText::Load(const TiXmlElement& element)
{
    if (!CVxWindow::Load(element))
        return false;
    // The old records and the hover and press indexes belong to the old content.
    DiscardLinks();
    // The root's own tag adds no font bit, so the walk treats it as a plain group.
    m_content.reset(static_cast<TiXmlElement*>(element.Clone()));
    return true;
}

HRESULT CVxRichText::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    if (name == "defaultfont") {
        // Read as hexadecimal and cut to 16 bits.
        m_defaultFont = static_cast<WORD>(ParseHex(value.c_str()));
        return S_FALSE;
    }
    if (name == "linkclass") {
        m_linkStyle = VxStylePool::Instance().GetStyle(value);
        return S_FALSE;
    }
    return E_FAIL;
}

void CVxRichText::SetCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, m_hoverLink ? IDC_HAND : IDC_ARROW));
}

void CVxRichText::DiscardLinks()
{
    m_links.clear();
    m_laidOut = false;
    m_hoverLink.reset();
    m_pressedLink.reset();
}

LRESULT CVxRichText::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // Before loading there is nothing to draw.
    if (m_content == nullptr)
        return 0;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const VxStyle& style = GetStyle();
    const VxScale& scale = GetScale();
    // The margins are scaled; margins wider than the rectangle leave left above right.
    const RECT area = VxDeflateRect(GetRect(), scale.Px(style.x_margin), scale.Px(style.y_margin));

    // The default font is the one the walk starts from.
    const SelectedObject font(dc, VxFontPool::Instance().GetFont(m_defaultFont, scale));
    // RestoreDC also takes back the clip region and the link font and colour that DrawLinks
    // selects.
    const int saved = ::SaveDC(dc);
    // The text stays inside the area, and inside what the host repaints:
    // text drawn again over unrepainted text would darken its smoothed edges.
    // Margins wider than the element leave no area at all.
    RECT clipRect = area;
    // For example, left 10 and right 4 become left 10 and right 10, an empty region, so nothing is
    // drawn.
    clipRect.right = std::max(clipRect.left, clipRect.right);
    clipRect.bottom = std::max(clipRect.top, clipRect.bottom);
    const GdiObject<HRGN> clip(::CreateRectRgnIndirect(&clipRect));
    ::ExtSelectClipRgn(dc, clip.get(), RGN_AND);

    VxRichTextWalker walker(dc, area, style.spacing, style.linespacing, m_linkStyle, scale);
    POINT pen = {area.left, area.top};
    // A measuring walk, which neither draws nor records, gives the end pen. With an area 200 wide
    // and 120 used, the pen moves 40 right. Wrapped lines restart at the area's left, so only the
    // first line is shifted, by the length of the last one.
    if (style.textmode & DT_CENTER) {
        const POINT end = walker.Walk(*m_content, m_defaultFont, pen, false, nullptr);
        const long long used = static_cast<long long>(end.x) - area.left;
        pen.x = VxClampCoordinate(pen.x + (VxRectWidth(area) - used) / 2);
    }
    // Links are recorded only on the first paint after a discard; later paints pass null, so the
    // list keeps one record per link.
    if (!m_laidOut)
        m_links.clear();
    walker.Walk(*m_content, m_defaultFont, pen, true, m_laidOut ? nullptr : &m_links);
    DrawLinks(dc);

    ::RestoreDC(dc, saved);
    m_laidOut = true;
    return 0;
}

void CVxRichText::DrawLinks(HDC dc) const
{
    const bool disabled = IsDisabled(true);
    VxFontPool& fonts = VxFontPool::Instance();
    const HFONT normalFont = fonts.ForScale(m_linkStyle.font, GetScale());
    const COLORREF normalColor = disabled ? m_linkStyle.crdisabled : m_linkStyle.crtext;
    // With no link font or no valid colour, the dc keeps the default font or the current colour.
    if (normalFont != nullptr)
        ::SelectObject(dc, normalFont);
    if (normalColor != CLR_INVALID)
        ::SetTextColor(dc, normalColor);

    for (size_t index = 0; index < m_links.size(); ++index) {
        const VxRichTextLink& link = m_links[index];
        // A disabled rich text shows no hover look.
        const bool hovered = !disabled && m_hoverLink == index;
        // The hover look is switched in only when a normal font or colour is set, so the step
        // after TextOutW has one to return to.
        const bool hoverFont = hovered && normalFont != nullptr && m_linkStyle.hoverfont != nullptr;
        const bool hoverColor =
            hovered && normalColor != CLR_INVALID && m_linkStyle.crhover != CLR_INVALID;
        if (hoverFont)
            ::SelectObject(dc, fonts.ForScale(m_linkStyle.hoverfont, GetScale()));
        if (hoverColor)
            ::SetTextColor(dc, m_linkStyle.crhover);
        ::TextOutW(dc, link.rect.left, link.rect.top, link.text.c_str(),
                   static_cast<int>(link.text.size()));
        if (hoverFont)
            ::SelectObject(dc, normalFont);
        if (hoverColor)
            ::SetTextColor(dc, normalColor);
    }
}

LRESULT CVxRichText::OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnWindowPosChanged(uMsg, wParam, lParam, bHandled);
    // A moved rectangle makes the recorded positions stale; the next paint records them again.
    DiscardLinks();
    return 0;
}

LRESULT CVxRichText::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    std::optional<size_t> found;
    // The first link whose rectangle holds the point wins.
    for (size_t index = 0; index < m_links.size() && !found; ++index)
        if (::PtInRect(&m_links[index].rect, point))
            found = index;

    if (!found) {
        ClearHover();
        return 0;
    }
    if (found == m_hoverLink)
        return 0;
    // The link left and the link entered are both repainted, so each is drawn in its new look.
    if (m_hoverLink)
        RepaintLink(*m_hoverLink);
    m_hoverLink = found;
    RepaintLink(*found);
    return 0;
}

LRESULT CVxRichText::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    ClearHover();
    return 0;
}

LRESULT CVxRichText::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_hoverLink)
        m_pressedLink = m_hoverLink;
    return 0;
}

LRESULT CVxRichText::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    // A click needs the release over the link that was pressed; the press is cleared before the
    // notification is sent.
    const bool clicked = m_pressedLink && m_pressedLink == m_hoverLink;
    const std::optional<size_t> pressed = m_pressedLink;
    m_pressedLink.reset();
    if (clicked)
        NotifyLinkCommand(m_links[*pressed].id);
    return 0;
}

void CVxRichText::ClearHover()
{
    if (!m_hoverLink)
        return;
    const size_t index = *m_hoverLink;
    RepaintLink(index);
    m_hoverLink.reset();
}

void CVxRichText::RepaintLink(size_t index)
{
    // An index without a record is ignored.
    if (index < m_links.size())
        NotifyInvalidateRect(m_links[index].rect);
}

void CVxRichText::NotifyLinkCommand(int linkId)
{
    const HWND view = GetContainer();
    // Without a live host view the click is dropped.
    if (view == nullptr || !::IsWindow(view))
        return;
    VxCommandNotify notify = {};
    notify.hdr.hwndFrom = view;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view));
    notify.hdr.code = VXNM_COMMAND;
    notify.itemId = static_cast<UINT>(linkId);
    // The class name is a static string, so the pointer stays valid after the call.
    notify.itemClass = kKindName;
    ::SendMessageW(::GetParent(view), WM_NOTIFY, notify.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&notify));
}

VxElementRole CVxRichText::GetRole() const
{
    return VxElementRole::StaticText;
}
