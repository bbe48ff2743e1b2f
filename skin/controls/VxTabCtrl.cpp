/*
 * Implements the tab control: Load creates one CVxTab per "tab" child, m_pages owns them, and only
 * the page at m_selection is shown. GetItemRect computes every header rectangle from the element's
 * top-left corner along the top or left edge, and painting, hit testing, hover tracking and
 * invalidation all go through it. A position change recomputes m_pageRect as the frame less the
 * style margins and places every page there. Clicks and arrow keys both select through SetCurSel,
 * which first asks the host window over WM_NOTIFY and then swaps, places and repaints pages.
 */
#include "skin/controls/VxTabCtrl.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxValueParsers.h"

#include <tinyxml.h>
#include <windowsx.h>

#include <cstring>
#include <utility>

namespace {

constexpr char kKindName[] = "tabctrl";
constexpr char kPageTag[] = "tab";
// Every page fills the area the tab control gives it, whatever its own "pos".
constexpr char kPagePosition[] = "0,0,-0,-0";

// How a header's title is drawn: centred on one line, ellipsis at the end.
constexpr UINT kTitleFormat =
    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_TABSTOP | DT_NOPREFIX | DT_END_ELLIPSIS;

// The states in which the header skin draws a header.
constexpr int kHeaderNormal = 0;
constexpr int kHeaderHover = 1;
constexpr int kHeaderSelected = 2;

// A rectangle moved by an offset, within the layout's coordinate range.
RECT OffsetBy(const RECT& rect, long long dx, long long dy)
{
    // The offsets arrive as long long, so each sum is formed at that width before
    // VxClampCoordinate brings it back into the coordinate range.
    return {VxClampCoordinate(rect.left + dx), VxClampCoordinate(rect.top + dy),
            VxClampCoordinate(rect.right + dx), VxClampCoordinate(rect.bottom + dy)};
}

// The same rectangle with left <= right and top <= bottom.
RECT Normalized(RECT rect)
{
    // A negative tab spacing puts the splitter's far edge before its near edge; the swap keeps
    // width and height non-negative for the inset arithmetic in DrawSplitter.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// A position record for a page: 'pos' with the rectangle's place and size.
WINDOWPOS PlacementIn(const RECT& rect, WINDOWPOS pos)
{
    // Only place and size are replaced; the other fields come from the caller's record, which is
    // empty in SetCurSel and the incoming one in OnWindowPosChanged.
    pos.x = rect.left;
    pos.y = rect.top;
    pos.cx = VxRectWidth(rect);
    pos.cy = VxRectHeight(rect);
    return pos;
}

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxTabCtrl)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    ELEMENT_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    ELEMENT_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    ELEMENT_MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    ELEMENT_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    ELEMENT_MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    CHAIN_ELEMENT_MSG_MAP(CVxContainerWnd)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxTabCtrl::GetObjectClass() const
{
    return kKindName;
}

bool CVxTabCtrl::Load(const TiXmlElement& element)
{
    if (!CVxContainerWnd::Load(element))
        return false;
    // Any pages from an earlier load are released first by sending this element WM_DESTROY, whose
    // handler here destroys and deletes each page.
    SendElementMessage(this, WM_DESTROY, 0, 0);
    for (const TiXmlElement* xml = element.FirstChildElement(kPageTag); xml != nullptr;
         xml = xml->NextSiblingElement(kPageTag)) {
        auto page = std::make_unique<CVxTab>();
        // The page gets its parent, host window and scale before it loads its own layout.
        page->SetParentHandle(GetHandle());
        page->SetContainer(GetContainer());
        page->SetScale(GetScale());
        page->Load(*xml);
        // Set after Load, so whatever "pos" the page's own element gave is overridden.
        page->SetAttribute("pos", kPagePosition, true);
        // A page is shown only when its index equals m_selection at this point: with the default 0
        // the first "tab" child is shown and the rest hidden, and a selection at or past the page
        // count shows none.
        const bool selected = m_pages.size() == static_cast<size_t>(m_selection);
        SendElementMessage(page.get(), WM_SHOWWINDOW, selected, 0);
        m_pages.push_back(std::move(page));
    }
    return true;
}

HRESULT CVxTabCtrl::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // Base attributes are tried first; a name the base accepts never reaches the tables below.
    const HRESULT inherited = CVxContainerWnd::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    // Each integer attribute names the field it sets; a match parses the value as decimal, with no
    // range check, and returns S_FALSE.
    const struct
    {
        const char* name;
        int* field;
    } numbers[] = {
        {"cursel", &m_selection},   {"tabwidth", &m_tabWidth},     {"tabheight", &m_tabHeight},
        {"tabpos", &m_tabPosition}, {"tabspacing", &m_tabSpacing}, {"framepos", &m_framePosition},
        {"icon-x", &m_iconX},       {"icon-y", &m_iconY},          {"text-x", &m_textX},
        {"text-y", &m_textY},
    };
    for (const auto& number : numbers) {
        if (name == number.name) {
            *number.field = ParseDecimal(text);
            return S_FALSE;
        }
    }

    // Skin attributes store whatever the shared skin pool returns for the value.
    const struct
    {
        const char* name;
        CVxSkinBase** field;
    } skins[] = {
        {"tabskin", &m_tabSkin},
        {"frameskin", &m_frameSkin},
        {"iconskin", &m_iconSkin},
        {"splitterskin", &m_splitterSkin},
    };
    for (const auto& skin : skins) {
        if (name == skin.name) {
            *skin.field = VxSkinPool::Instance().Get(value);
            return S_FALSE;
        }
    }

    if (name == "tabtext") {
        m_titleColor = ParseColor(text);
        return S_FALSE;
    }
    if (name == "Selfont") {
        // The value is parsed as hexadecimal and used as the key into the font pool.
        m_selectedFont = VxFontPool::Instance().GetFont(ParseHex(text));
        return S_FALSE;
    }
    if (name == "tabalign") {
        // Only "top" and "left" are accepted; any other value returns E_FAIL and leaves the
        // alignment unchanged. Success here returns S_OK, unlike the other attributes of this
        // element.
        if (value == "top")
            m_alignment = kAlignTop;
        else if (value == "left")
            m_alignment = kAlignLeft;
        else
            return E_FAIL;
        return S_OK;
    }
    return E_FAIL;
}

void CVxTabCtrl::SetCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, m_hover != -1 ? IDC_HAND : IDC_ARROW));
}

void CVxTabCtrl::SetContainer(HWND container)
{
    CVxContainerWnd::SetContainer(container);
    // Every page, hidden ones included, gets the new host window, so a page selected later already
    // has it.
    for (const auto& page : m_pages)
        page->SetContainer(container);
}

void CVxTabCtrl::SetScale(const VxScale& scale)
{
    CVxContainerWnd::SetScale(scale);
    // The scale is passed to every page, as with the container.
    for (const auto& page : m_pages)
        page->SetScale(scale);
}

VxElementHandle CVxTabCtrl::HitTest(int x, int y, bool visibleOnly)
{
    const POINT point = {x, y};
    if (!::PtInRect(&GetRect(), point))
        return 0;
    // The header strip, the frame gap and the style margins all lie outside m_pageRect, so there
    // the control answers with itself.
    if (!::PtInRect(&m_pageRect, point))
        return GetHandle();
    CVxTab* page = GetSelectedPage();
    // With no selected page, the page area also answers with the control itself.
    return page != nullptr ? page->HitTest(x, y, visibleOnly) : GetHandle();
}

bool CVxTabCtrl::RedrawRegion(HDC dc, HRGN region)
{
    // When the base declines, nothing more is drawn, not even the selected page.
    if (!CVxContainerWnd::RedrawRegion(dc, region))
        return false;
    // The selected page is drawn whatever its hidden bit says.
    if (CVxTab* page = GetSelectedPage())
        page->RedrawRegion(dc, region);
    return true;
}

CVxWindow* CVxTabCtrl::FindChildByCmdID(int id)
{
    // Pages are searched in order, each page before its contents, so an element inside page 0 wins
    // over page 1 having the same id.
    for (const auto& page : m_pages) {
        if (page->GetCmdID() == id)
            return page.get();
        if (CVxWindow* found = page->FindChildByCmdID(id))
            return found;
    }
    return nullptr;
}

void CVxTabCtrl::ShowAllRealWindows(bool show)
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->ShowAllRealWindows(show && i == static_cast<size_t>(m_selection));
}

bool CVxTabCtrl::GetItemRect(int index, RECT& rect) const
{
    // The bounds check comes first, so callers may pass m_selection or m_hover even when they are
    // -1.
    if (index < 0 || static_cast<size_t>(index) >= m_pages.size())
        return false;
    const SIZE size = GetHeaderSize();
    const RECT& area = GetRect();
    const RECT first = {area.left, area.top,
                        VxClampCoordinate(static_cast<long long>(area.left) + size.cx),
                        VxClampCoordinate(static_cast<long long>(area.top) + size.cy)};
    const long long step = m_alignment == kAlignTop ? size.cx : size.cy;
    // Headers step by width (top) or height (left) plus the spacing, shifted by tabpos. For
    // example: top alignment, 80x24 headers, spacing 4, tabpos 10 and element corner (100,50);
    // index 2 gives offset 2*84+10 = 178, so its header is (278,50)-(358,74).
    const long long offset = index * (step + m_tabSpacing) + m_tabPosition;
    rect = m_alignment == kAlignTop ? OffsetBy(first, offset, 0) : OffsetBy(first, 0, offset);
    return true;
}

bool CVxTabCtrl::SetCurSel(int index)
{
    // The owner is asked before any other check, even when the index is already the selection or
    // names no page.
    if (OwnerRefuses(index))
        return false;
    // Reselecting the current page returns true without hiding, showing or repainting anything.
    if (index == m_selection)
        return true;
    if (index < 0 || static_cast<size_t>(index) >= m_pages.size())
        return false;

    // Both headers are invalidated before the selection changes; an old selection that names no
    // page is ignored by InvalidateHeader.
    InvalidateHeader(m_selection);
    InvalidateHeader(index);
    // The old page is hidden before the new one is shown.
    if (CVxTab* old = GetSelectedPage())
        SendElementMessage(old, WM_SHOWWINDOW, FALSE, 0);
    m_selection = index;
    CVxTab* page = m_pages[static_cast<size_t>(index)].get();
    SendElementMessage(page, WM_SHOWWINDOW, TRUE, 0);
    // The new page is placed in the current page area with an otherwise empty position record.
    WINDOWPOS pos = PlacementIn(m_pageRect, WINDOWPOS{});
    SendElementMessage(page, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // The whole page area is repainted, so none of the old page's pixels remain.
    NotifyInvalidateRect(m_pageRect);
    return true;
}

bool CVxTabCtrl::OwnerRefuses(int index)
{
    const HWND view = GetContainer();
    // Without a host window there is no one to ask, so the change is allowed.
    if (view == nullptr)
        return false;
    VxTabSelChangingNotify notify = {};
    notify.hdr.hwndFrom = view;
    // The notification comes from the host window, carrying that window's control id, and names
    // the tab control by its command id.
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view));
    notify.hdr.code = VXNM_TAB_SELCHANGING;
    notify.tabCtrlId = static_cast<UINT>(GetCmdID());
    notify.newIndex = index;
    notify.oldIndex = m_selection;
    ::SendMessageW(view, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    // SendMessageW returns only after the owner has handled the notification, so its answer is
    // read from cancel; the zeroed record means no refusal when no one sets it.
    return notify.cancel != FALSE;
}

SIZE CVxTabCtrl::GetHeaderSize() const
{
    // Without a header skin and with no width or height set, the size is 0 by 0.
    SIZE size = m_tabSkin != nullptr ? m_tabSkin->GetSkinSize() : SIZE{0, 0};
    // Zero means unset, and each dimension overrides the skin on its own: tabwidth 90 with a 60x20
    // skin gives 90x20.
    if (m_tabWidth != 0)
        size.cx = m_tabWidth;
    if (m_tabHeight != 0)
        size.cy = m_tabHeight;
    return size;
}

RECT CVxTabCtrl::GetFrameRect() const
{
    const SIZE header = GetHeaderSize();
    RECT frame = GetRect();
    // Only one edge moves: top alignment starts the frame below the header height plus framepos,
    // so element top 50, header height 24 and framepos -2 give a frame top of 72. tabpos does not
    // affect the frame.
    if (m_alignment == kAlignTop)
        frame.top =
            VxClampCoordinate(static_cast<long long>(frame.top) + header.cy + m_framePosition);
    else
        frame.left =
            VxClampCoordinate(static_cast<long long>(frame.left) + header.cx + m_framePosition);
    return frame;
}

CVxTab* CVxTabCtrl::GetSelectedPage() const
{
    // "cursel" is stored unchecked, so m_selection may name no page; every page lookup goes
    // through this check.
    if (m_selection < 0 || static_cast<size_t>(m_selection) >= m_pages.size())
        return nullptr;
    return m_pages[static_cast<size_t>(m_selection)].get();
}

int CVxTabCtrl::HeaderAt(LPARAM point) const
{
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so points left of or above the host's origin
    // decode correctly.
    const POINT at = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const int index = static_cast<int>(i);
        RECT header = {};
        // Skipping the selected header means hovering over it or clicking it does nothing.
        if (index != m_selection && GetItemRect(index, header) && ::PtInRect(&header, at))
            return index;
    }
    return -1;
}

void CVxTabCtrl::InvalidateHeader(int index)
{
    RECT header = {};
    // An index that names no page, such as -1, is ignored.
    if (GetItemRect(index, header))
        NotifyInvalidateRect(header);
}

LRESULT CVxTabCtrl::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    // The frame is drawn first, so the headers are drawn over any overlap with it.
    if (m_frameSkin != nullptr)
        m_frameSkin->Draw(dc, GetFrameRect(), 0);

    const VxStyle& style = GetStyle();
    // The entry background mode, text colour and font are saved here and restored at the end, so
    // the caller's context is left as it was.
    const int entryBkMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF entryTextColor = ::GetTextColor(dc);
    const HGDIOBJ entryFont = ::GetCurrentObject(dc, OBJ_FONT);
    // "tabtext" wins over the style's text colour; when neither is set, the context's colour is
    // left as it is.
    const COLORREF titleColor = m_titleColor != CLR_INVALID ? m_titleColor : style.crtext;
    if (titleColor != CLR_INVALID)
        ::SetTextColor(dc, titleColor);
    if (style.font != nullptr)
        ::SelectObject(dc, style.font);

    for (size_t i = 0; i < m_pages.size(); ++i) {
        const int index = static_cast<int>(i);
        RECT header = {};
        GetItemRect(index, header);
        // Every header except the last gets a splitter in the gap after it, the selected header
        // included, because this comes before the skip below.
        if (m_splitterSkin != nullptr && i + 1 < m_pages.size())
            DrawSplitter(dc, header);
        // The selected header comes last, on top of its neighbours.
        if (index == m_selection)
            continue;
        if (m_tabSkin != nullptr)
            m_tabSkin->Draw(dc, header, index == m_hover ? kHeaderHover : kHeaderNormal);
        DrawHeaderContent(dc, header, index);
    }

    // The hover font is used for the selected header only when the style has no normal font.
    if (style.hoverfont != nullptr && style.font == nullptr)
        ::SelectObject(dc, style.hoverfont);
    // The style's hover colour becomes the selected header's text colour.
    if (style.crhover != CLR_INVALID)
        ::SetTextColor(dc, style.crhover);
    RECT selected = {};
    // A selection that names no page draws no selected header.
    if (GetItemRect(m_selection, selected)) {
        if (m_tabSkin != nullptr)
            m_tabSkin->Draw(dc, selected, kHeaderSelected);
        // The selected font is swapped in only for this header's content and swapped back straight
        // after.
        const HGDIOBJ beforeSelectedFont =
            m_selectedFont != nullptr ? ::SelectObject(dc, m_selectedFont) : nullptr;
        DrawHeaderContent(dc, selected, m_selection);
        if (beforeSelectedFont != nullptr)
            ::SelectObject(dc, beforeSelectedFont);
    }

    ::SelectObject(dc, entryFont);
    ::SetTextColor(dc, entryTextColor);
    ::SetBkMode(dc, entryBkMode);
    return 0;
}

void CVxTabCtrl::DrawSplitter(HDC dc, const RECT& header) const
{
    const long long spacing = m_tabSpacing;
    const SIZE size = m_splitterSkin->GetSkinSize();
    RECT splitter = {};
    if (m_alignment == kAlignTop) {
        splitter = Normalized(
            {header.right, header.top, VxClampCoordinate(header.right + spacing), header.bottom});
        // The splitter is centred in the gap. For example, spacing 10 and a 4-wide skin give an
        // inset of 3, so the splitter runs from right+3 to right+7. A skin wider than the gap
        // makes the inset negative and the splitter spills out: spacing 2 and width 6 give right-2
        // to right+4.
        const long long inset = (static_cast<long long>(VxRectWidth(splitter)) - size.cx) / 2;
        splitter.left = VxClampCoordinate(splitter.left + inset);
        splitter.right = VxClampCoordinate(splitter.right - inset);
    } else {
        splitter = Normalized(
            {header.left, header.bottom, header.right, VxClampCoordinate(header.bottom + spacing)});
        const long long inset = (static_cast<long long>(VxRectHeight(splitter)) - size.cy) / 2;
        splitter.top = VxClampCoordinate(splitter.top + inset);
        splitter.bottom = VxClampCoordinate(splitter.bottom - inset);
    }
    // kVxWholeImage is passed where the header skin takes a state.
    m_splitterSkin->Draw(dc, splitter, kVxWholeImage);
}

void CVxTabCtrl::DrawHeaderContent(HDC dc, const RECT& header, int index) const
{
    if (m_iconSkin != nullptr)
        m_iconSkin->Draw(dc, OffsetBy(header, m_iconX, m_iconY), index);
    // The title rectangle is shifted by text-x and text-y, not shrunk, so an offset moves both the
    // centred text and its ellipsis point.
    RECT title = OffsetBy(header, m_textX, m_textY);
    const std::wstring& text = m_pages[static_cast<size_t>(index)]->GetTitle();
    ::DrawTextW(dc, text.c_str(), -1, &title, kTitleFormat);
}

LRESULT CVxTabCtrl::OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The base runs before the page area is recomputed from GetFrameRect.
    CVxContainerWnd::OnWindowPosChanged(uMsg, wParam, lParam, bHandled);
    const VxStyle& style = GetStyle();
    // HitTest, SetCurSel and the page placement below all rely on this rectangle.
    m_pageRect = VxDeflateRect(GetFrameRect(), style.x_margin, style.y_margin);
    const WINDOWPOS& incoming = *reinterpret_cast<const WINDOWPOS*>(lParam);
    for (const auto& page : m_pages) {
        // Every page, hidden or not, gets the new area and keeps the incoming record's other
        // fields.
        WINDOWPOS pos = PlacementIn(m_pageRect, incoming);
        SendElementMessage(page.get(), WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    return 0;
}

LRESULT CVxTabCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    // Each page receives WM_DESTROY before its object is deleted, in page order; the cleared
    // vector then leaves zero pages for counts and lookups.
    for (auto& page : m_pages) {
        SendElementMessage(page.get(), WM_DESTROY, 0, 0);
        page.reset();
    }
    m_pages.clear();
    return 0;
}

LRESULT CVxTabCtrl::OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxContainerWnd::OnShowWindow(uMsg, wParam, lParam, bHandled);
    // Only the selected page follows the control's visibility; the other pages stay hidden when
    // the control is shown.
    if (CVxTab* page = GetSelectedPage())
        SendElementMessage(page, WM_SHOWWINDOW, wParam, lParam);
    return 0;
}

LRESULT CVxTabCtrl::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const int candidate = HeaderAt(lParam);
    // The header under the mouse is repainted on every move, even when it is already the hover
    // header.
    if (candidate != -1)
        InvalidateHeader(candidate);
    // On a change the old hover header is repainted too, to clear its hover look. m_hover becomes
    // -1 over the selected header or outside all headers.
    if (candidate != m_hover) {
        if (m_hover != -1)
            InvalidateHeader(m_hover);
        m_hover = candidate;
    }
    return 0;
}

LRESULT CVxTabCtrl::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_hover != -1) {
        InvalidateHeader(m_hover);
        m_hover = -1;
    }
    return 0;
}

LRESULT CVxTabCtrl::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // The release, not the press, selects. Going through HeaderAt, a release on the selected
    // header or outside every header changes nothing.
    const int index = HeaderAt(lParam);
    if (index != -1)
        SetCurSel(index);
    return 0;
}

LRESULT CVxTabCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    int step = 0;
    if (wParam == VK_LEFT || wParam == VK_UP)
        step = -1;
    else if (wParam == VK_RIGHT || wParam == VK_DOWN)
        step = 1;
    else
        return 0;
    // The arrows stop at the ends: left on page 0 gives -1, nothing changes, and the key still
    // counts as handled.
    const int index = m_selection + step;
    if (index >= 0 && static_cast<size_t>(index) < m_pages.size())
        SetCurSel(index);
    return 1;
}

VxElementRole CVxTabCtrl::GetRole() const
{
    return VxElementRole::PageTab;
}

std::wstring CVxTabCtrl::GetAccessibleName() const
{
    const CVxTab* page = GetSelectedPage();
    // Without a selected page, the element's default name is used.
    return page != nullptr ? page->GetTitle() : CVxWindow::GetAccessibleName();
}
