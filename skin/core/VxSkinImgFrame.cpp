/*
 * Draws a nine-part bitmap frame: the picture is cut at one column and one row into fixed corners,
 * one-pixel edges that are stretched, and a centre filled with a solid colour, with 'part'
 * choosing which sides are drawn. At the identity scale the picture is drawn directly; at any
 * other scale a copy reduced once for that DPI is made, cached in m_scaled and drawn with its own
 * scaled cuts. Every attribute change empties that cache, so the next paint rebuilds it.
 */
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

// Each keyword's bits are the edge constants it keeps: "top" keeps the top, left and right edges
// with their corners, "middle" only the left and right, "center" only the top and bottom, so
// stacked pieces join without an inner border.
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
    // Copies reduced from the old picture or at the old cuts are of no use.
    m_scaled.clear();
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
    // A 'part' value that matches no keyword falls through to E_FAIL and keeps the previous edges.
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

bool CVxSkinImgFrame::PictureCuts(Cuts& cuts) const
{
    // Works on the whole bitmap, not one strip image, since the frame draws with kVxWholeImage.
    const SIZE size = m_image.BitmapSize();
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    // Cut positions outside the bitmap are held at its last column and row.
    cuts.left = std::max(0, std::min(m_left, static_cast<int>(size.cx) - 1));
    cuts.top = std::max(0, std::min(m_top, static_cast<int>(size.cy) - 1));
    // The right and bottom parts are what remains after the cut and its one-pixel line; for
    // example, a 10×8 bitmap with left 3 and top 2 gives right 6 and bottom 5, and left 20 is held
    // at 9, leaving right 0.
    cuts.right = size.cx - cuts.left - 1;
    cuts.bottom = size.cy - cuts.top - 1;
    return true;
}

void CVxSkinImgFrame::Draw(HDC dc, const RECT& rect, int /*state*/, const VxScale& scale)
{
    Cuts cuts = {};
    if (m_image.bitmap == nullptr || !PictureCuts(cuts))
        return;
    // At the identity scale no copy is needed; the original picture is drawn with its own cuts.
    if (scale.IsIdentity()) {
        DrawCut(dc, rect, m_image, cuts);
        return;
    }
    // When the reduced copy cannot be made, nothing is drawn and nothing is cached, so the next
    // paint tries again.
    if (const ScaledPicture* scaled = ScaledFor(scale, cuts))
        DrawCut(dc, rect, scaled->picture, scaled->cuts);
}

// The nine parts of the picture drawn for the nearest factor at or above the
// scale, each filtered down to its scaled size (the middle column and row to
// one pixel): reducing once here is much cheaper than filtering the stretched
// edges at every paint.
const CVxSkinImgFrame::ScaledPicture* CVxSkinImgFrame::ScaledFor(const VxScale& scale,
                                                                 const Cuts& cuts)
{
    // The cache key is the DPI alone; cuts are not part of it, which is why SetAttribute empties
    // the cache.
    const auto cached = m_scaled.find(scale.Dpi());
    if (cached != m_scaled.end())
        return &cached->second;

    int f = 1;
    // 'f' comes back as the picture's pixel factor, and every source coordinate below is the base
    // cut multiplied by it.
    VxSkinBitmap source = ImageFor(scale, f);
    // Only the corner sizes are scaled; the middle line stays one pixel, e.g. cuts 3, 2, 6, 5
    // scaled to 6, 4, 12, 10 give a 19×15 copy.
    const Cuts target = {scale.Px(cuts.left), scale.Px(cuts.top), scale.Px(cuts.right),
                         scale.Px(cuts.bottom)};
    const int width = target.left + 1 + target.right;
    const int height = target.top + 1 + target.bottom;

    const HDC screen = ::GetDC(nullptr);
    // A screen-compatible bitmap is used so the copy matches the display format it will be blitted
    // to.
    GdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, width, height));
    ::ReleaseDC(nullptr, screen);
    if (!bitmap)
        return nullptr;
    {
        // The inner scope ends the memory DC and its selection before the bitmap is stored and
        // used for drawing.
        const MemoryDC reduced;
        const SelectedObject selected(reduced, bitmap.get());
        ::SetStretchBltMode(reduced, HALFTONE);
        ::SetBrushOrgEx(reduced, 0, 0, nullptr);
        // The copy takes every pixel as it is, whatever the skin's drawing mode.
        source.mode = kVxDrawNone;
        const int sourceX[] = {0, cuts.left * f, (cuts.left + 1) * f};
        const int sourceWidth[] = {cuts.left * f, 1, cuts.right * f};
        const int sourceY[] = {0, cuts.top * f, (cuts.top + 1) * f};
        const int sourceHeight[] = {cuts.top * f, 1, cuts.bottom * f};
        const int targetX[] = {0, target.left, target.left + 1};
        const int targetWidth[] = {target.left, 1, target.right};
        const int targetY[] = {0, target.top, target.top + 1};
        const int targetHeight[] = {target.top, 1, target.bottom};
        // The nine source parts are each filtered into their target cells; the middle cells map
        // one source pixel onto one target pixel.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                source.StretchPart(reduced, targetX[column], targetY[row], targetWidth[column],
                                   targetHeight[row], sourceX[column], sourceY[row],
                                   sourceWidth[column], sourceHeight[row], kVxWholeImage);
    }

    // std::map nodes stay where they are when other DPIs are added, so the returned pointer holds
    // until the cache is cleared.
    ScaledPicture& scaled = m_scaled[scale.Dpi()];
    scaled.picture = m_image;
    // The copy keeps the original picture's settings but points at the reduced bitmap, with
    // subwidth 0 so the whole bitmap is a single image.
    scaled.picture.bitmap = bitmap.get();
    scaled.picture.subwidth = 0;
    // The raw handle is taken before the move, and the GdiObject in the cache owns the bitmap from
    // here on.
    scaled.bitmap = std::move(bitmap);
    scaled.cuts = target;
    return &scaled;
}

void CVxSkinImgFrame::DrawCut(HDC dc, const RECT& rect, const VxSkinBitmap& picture,
                              const Cuts& cuts) const
{
    const bool paintTop = (m_part & kEdgeTop) != 0;
    const bool paintBottom = (m_part & kEdgeBottom) != 0;
    const bool paintLeft = (m_part & kEdgeLeft) != 0;
    const bool paintRight = (m_part & kEdgeRight) != 0;
    const int left = cuts.left;
    const int top = cuts.top;
    const int right = cuts.right;
    const int bottom = cuts.bottom;

    // The centre gives up space only on painted sides; an unpainted left side lets the top and
    // bottom edges start at the rectangle's left.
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

    // A corner is drawn only when both sides meeting at it are painted.
    if (paintTop && paintLeft)
        picture.BlitPart(dc, rect.left, rect.top, left, top, 0, 0, kVxWholeImage);
    if (paintTop && paintRight)
        picture.BlitPart(dc, centre.right, rect.top, right, top, left + 1, 0, kVxWholeImage);
    if (paintBottom && paintLeft)
        picture.BlitPart(dc, rect.left, centre.bottom, left, bottom, 0, top + 1, kVxWholeImage);
    if (paintBottom && paintRight)
        picture.BlitPart(dc, centre.right, centre.bottom, right, bottom, left + 1, top + 1,
                         kVxWholeImage);

    // Edges stretch the one-pixel line at the cut; for example, a 100-wide rectangle with left 3
    // and right 6 stretches one source column across 91 pixels.
    if (paintTop)
        picture.StretchPart(dc, centre.left, rect.top, centreWidth, top, left, 0, 1, top,
                            kVxWholeImage);
    if (paintLeft)
        picture.StretchPart(dc, rect.left, centre.top, left, centreHeight, 0, top, left, 1,
                            kVxWholeImage);
    if (paintBottom)
        picture.StretchPart(dc, centre.left, centre.bottom, centreWidth, bottom, left, top + 1, 1,
                            bottom, kVxWholeImage);
    if (paintRight)
        picture.StretchPart(dc, centre.right, centre.top, right, centreHeight, left + 1, top, right,
                            1, kVxWholeImage);

    VxFillSolid(dc, centre, m_crbg);
}

SIZE CVxSkinImgFrame::GetSkinSize() const
{
    // The frame has no natural size of its own; it fills whatever rectangle it is given.
    return SIZE{0, 0};
}
