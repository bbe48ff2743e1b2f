/*
 * Implements the "hr" element: SetAttribute stores the pen width and maps a style word to a pen
 * style, and paint builds a pen from them and the background colour to draw one line across the
 * rectangle.
 */
#include "skin/controls/VxLine.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>
#include <iterator>

namespace {

constexpr char kKindName[] = "hr";

// The "style" words in the order of the pen styles they stand for.
constexpr const char* kPenStyleNames[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
// A word's index is used as its pen style, e.g. "dot" at index 2 is PS_DOT.
static_assert(PS_SOLID == 0 && PS_DASHDOTDOT == 4, "pen styles follow the order of their words");

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxLine)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxLine::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxLine::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "size") {
        // CreatePen draws a width of 0 as one pixel.
        m_penWidth = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    if (name == "style") {
        for (int style = 0; style < static_cast<int>(std::size(kPenStyleNames)); ++style) {
            if (value == kPenStyleNames[style]) {
                m_penStyle = style;
                return S_FALSE;
            }
        }
    }
    // An unknown style word fails like an unknown name and leaves the pen style as it was.
    return E_FAIL;
}

LRESULT CVxLine::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const COLORREF color = GetStyle().crbg;
    if (color == CLR_INVALID)
        return 0;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const GdiObject<HPEN> pen(::CreatePen(m_penStyle, m_penWidth, color));
    if (!pen)
        return 0;
    const SelectedObject selected(dc, pen.get());
    // LineTo stops short of its end point, so the bottom-right corner pixel itself is not painted.
    const RECT& rect = GetRect();
    ::MoveToEx(dc, rect.left, rect.top, nullptr);
    ::LineTo(dc, rect.right, rect.bottom);
    return 0;
}
