#include "skin/core/VxSkinImgFrame.h"

#include "skin/core/VxBitmapDraw.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>

namespace {

struct PartKeyword
{
    const char* keyword;
    UINT edges;
};

constexpr PartKeyword kPartKeywords[] = {
    {"all", 0x2F},  {"top", 0x2B},    {"middle", 0x2A}, {"bottom", 0x2E},
    {"left", 0x0F}, {"center", 0x07}, {"right", 0x27},
};

} // namespace

const char* CVxSkinImgFrame::GetObjectClass() const
{
    return "imgframe";
}

HRESULT CVxSkinImgFrame::SetAttribute(const std::string& name, const std::string& value,
                                      bool loading)
{
    const HRESULT inherited = CVxImageSkin::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (name == "crbg") {
        m_crbg = ParseColor(text);
        return S_OK;
    }
    if (name == "left") {
        m_left = ParseDecimal(text);
        return S_OK;
    }
    if (name == "top") {
        m_top = ParseDecimal(text);
        return S_OK;
    }
    if (name == "part") {
        for (const auto& part : kPartKeywords) {
            if (value == part.keyword) {
                m_part = part.edges;
                return S_OK;
            }
        }
    }
    return E_FAIL;
}

void CVxSkinImgFrame::Draw(HDC dc, const RECT& rect, int /*state*/)
{
    if (m_image.bitmap == nullptr)
        return;
    const SIZE size = m_image.BitmapSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Cut positions outside the bitmap are held at its last column and row.
    const int left = std::max(0, std::min(m_left, static_cast<int>(size.cx) - 1));
    const int top = std::max(0, std::min(m_top, static_cast<int>(size.cy) - 1));
    const int right = size.cx - left - 1;
    const int bottom = size.cy - top - 1;
    const bool paintTop = (m_part & kEdgeTop) != 0;
    const bool paintBottom = (m_part & kEdgeBottom) != 0;
    const bool paintLeft = (m_part & kEdgeLeft) != 0;
    const bool paintRight = (m_part & kEdgeRight) != 0;

    RECT centre = rect;
    if (paintLeft)
        centre.left += left;
    if (paintTop)
        centre.top += top;
    if (paintRight)
        centre.right -= right;
    if (paintBottom)
        centre.bottom -= bottom;
    const int centreWidth = centre.right - centre.left;
    const int centreHeight = centre.bottom - centre.top;

    if (paintTop && paintLeft)
        m_image.BlitPart(dc, rect.left, rect.top, left, top, 0, 0, kVxWholeImage);
    if (paintTop && paintRight)
        m_image.BlitPart(dc, centre.right, rect.top, right, top, left + 1, 0, kVxWholeImage);
    if (paintBottom && paintLeft)
        m_image.BlitPart(dc, rect.left, centre.bottom, left, bottom, 0, top + 1, kVxWholeImage);
    if (paintBottom && paintRight)
        m_image.BlitPart(dc, centre.right, centre.bottom, right, bottom, left + 1, top + 1,
                         kVxWholeImage);

    if (paintTop)
        m_image.StretchPart(dc, centre.left, rect.top, centreWidth, top, left, 0, 1, top,
                            kVxWholeImage);
    if (paintLeft)
        m_image.StretchPart(dc, rect.left, centre.top, left, centreHeight, 0, top, left, 1,
                            kVxWholeImage);
    if (paintBottom)
        m_image.StretchPart(dc, centre.left, centre.bottom, centreWidth, bottom, left, top + 1, 1,
                            bottom, kVxWholeImage);
    if (paintRight)
        m_image.StretchPart(dc, centre.right, centre.top, right, centreHeight, left + 1, top, right,
                            1, kVxWholeImage);

    VxFillSolid(dc, centre, m_crbg);
}

SIZE CVxSkinImgFrame::GetSkinSize() const
{
    return SIZE{0, 0};
}
