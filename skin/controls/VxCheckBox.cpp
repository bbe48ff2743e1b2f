/*
 * Implements the "check" element: paint draws the mark over the element's full height and the
 * scaled mark width at its left edge, then the text from the scaled indent; a left-button release
 * flips the checked state bit, and the size calculation makes room for the mark.
 */
#include "skin/controls/VxCheckBox.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kKindName[] = "check";

// The mark is 13 logical pixels wide over the element's full height (and the element
// at least as high); the text starts 17 logical pixels in.
constexpr int kMarkSize = 13;
constexpr int kTextIndent = 17;

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxCheckBox)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    ELEMENT_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxCheckBox::GetObjectClass() const
{
    return kKindName;
}

// Only names the base refuses reach "check", whose number goes to m_check alone; the checked state
// bit is not touched by it.
HRESULT CVxCheckBox::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "check") {
        m_check = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    return E_FAIL;
}

bool CVxCheckBox::NeedRedrawWhenStateChange()
{
    return true;
}

LRESULT CVxCheckBox::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    RECT mark = GetRect();
    mark.right = mark.left + GetScale().Px(kMarkSize);
    m_mark.Draw(dc, mark, GetState());

    // Vertical centring instead of bottom alignment, kept in the style.
    UINT& textmode = MutableStyle().textmode;
    // Changed in place, so the style keeps the new flag; e.g. DT_BOTTOM|DT_SINGLELINE becomes
    // DT_VCENTER|DT_SINGLELINE, and other flags stay.
    textmode = (textmode & ~DT_BOTTOM) | DT_VCENTER;
    VxDrawTextBesideMark(*this, dc, GetScale().Px(kTextIndent), textmode);
    return 0;
}

LRESULT CVxCheckBox::OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnCalcSize(uMsg, wParam, lParam, bHandled);
    SIZE& size = *reinterpret_cast<SIZE*>(lParam);
    // Summed in 64 bits and then clamped, so a very wide text plus the indent cannot overflow.
    size.cx = VxClampCoordinate(static_cast<long long>(size.cx) + GetScale().Px(kTextIndent));
    // The height is at least the mark's, even with a smaller font.
    size.cy = std::max<LONG>(size.cy, GetScale().Px(kMarkSize));
    return 0;
}

LRESULT CVxCheckBox::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    // Only the checked bit flips; the other state bits stay as they are.
    if (GetState() & kVxStateChecked)
        ModifyState(0, kVxStateChecked);
    else
        ModifyState(kVxStateChecked, 0);
    return 0;
}

VxElementRole CVxCheckBox::GetRole() const
{
    return VxElementRole::CheckBox;
}
