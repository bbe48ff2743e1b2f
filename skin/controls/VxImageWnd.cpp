/*
 * Implements the "img" element: "skin" takes a shared picture from the skin pool, "sub" picks one
 * of its images, and paint passes both with the element's rectangle and scale to the skin's Draw.
 */
#include "skin/controls/VxImageWnd.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "img";

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxImageWnd)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxImageWnd::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxImageWnd::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "skin") {
        // The pool owns the skin; paint and the size calculation both test this pointer for null.
        m_skin = VxSkinPool::Instance().Get(value);
        return S_OK;
    }
    if (name == "sub") {
        // Read as a decimal number; the skin's Draw receives it unchanged.
        m_sub = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    return E_FAIL;
}

LRESULT CVxImageWnd::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (m_skin != nullptr)
        m_skin->Draw(reinterpret_cast<HDC>(wParam), GetRect(), m_sub, GetScale());
    return 0;
}

// The text's size, with each non-zero dimension of the skin's natural size (at
// the element's scale) in its place.
LRESULT CVxImageWnd::OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnCalcSize(uMsg, wParam, lParam, bHandled);
    if (m_skin != nullptr) {
        SIZE& size = *reinterpret_cast<SIZE*>(lParam);
        const SIZE natural = GetScale().Px(m_skin->GetSkinSize());
        // E.g. a skin 0 wide and 20 high keeps the text width and takes Px(20) as the height.
        if (natural.cx != 0)
            size.cx = natural.cx;
        if (natural.cy != 0)
            size.cy = natural.cy;
    }
    return 0;
}

VxElementRole CVxImageWnd::GetRole() const
{
    return VxElementRole::Graphic;
}
