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

// The corners keep their proportions at every scale (drawn from the larger
// picture and filtered down); only the edges between them stretch.
void CVxSkinImgFrame::Draw(HDC dc, const RECT& rect, int /*state*/, const VxScale& scale)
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

    // f: the picture's factor; the device sizes of the cut parts.
    int f = 1;
    const VxSkinBitmap image = ImageFor(scale, f);
    const int leftPx = scale.Px(left);
    const int topPx = scale.Px(top);
    const int rightPx = scale.Px(right);
    const int bottomPx = scale.Px(bottom);

    RECT centre = rect;
    if (paintLeft)
        centre.left += leftPx;
    if (paintTop)
        centre.top += topPx;
    if (paintRight)
        centre.right -= rightPx;
    if (paintBottom)
        centre.bottom -= bottomPx;
    const int centreWidth = centre.right - centre.left;
    const int centreHeight = centre.bottom - centre.top;

    const int oldMode = scale.IsIdentity() ? 0 : ::SetStretchBltMode(dc, HALFTONE);
    if (paintTop && paintLeft)
        image.StretchPart(dc, rect.left, rect.top, leftPx, topPx, 0, 0, left * f, top * f,
                          kVxWholeImage);
    if (paintTop && paintRight)
        image.StretchPart(dc, centre.right, rect.top, rightPx, topPx, (left + 1) * f, 0, right * f,
                          top * f, kVxWholeImage);
    if (paintBottom && paintLeft)
        image.StretchPart(dc, rect.left, centre.bottom, leftPx, bottomPx, 0, (top + 1) * f,
                          left * f, bottom * f, kVxWholeImage);
    if (paintBottom && paintRight)
        image.StretchPart(dc, centre.right, centre.bottom, rightPx, bottomPx, (left + 1) * f,
                          (top + 1) * f, right * f, bottom * f, kVxWholeImage);

    if (paintTop)
        image.StretchPart(dc, centre.left, rect.top, centreWidth, topPx, left * f, 0, 1, top * f,
                          kVxWholeImage);
    if (paintLeft)
        image.StretchPart(dc, rect.left, centre.top, leftPx, centreHeight, 0, top * f, left * f, 1,
                          kVxWholeImage);
    if (paintBottom)
        image.StretchPart(dc, centre.left, centre.bottom, centreWidth, bottomPx, left * f,
                          (top + 1) * f, 1, bottom * f, kVxWholeImage);
    if (paintRight)
        image.StretchPart(dc, centre.right, centre.top, rightPx, centreHeight, (left + 1) * f,
                          top * f, right * f, 1, kVxWholeImage);
    if (oldMode != 0)
        ::SetStretchBltMode(dc, oldMode);

    VxFillSolid(dc, centre, m_crbg);
}

SIZE CVxSkinImgFrame::GetSkinSize() const
{
    return SIZE{0, 0};
}
