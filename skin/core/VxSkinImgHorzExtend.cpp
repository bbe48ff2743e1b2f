#include "skin/core/VxSkinImgHorzExtend.h"

#include "skin/core/VxPosition.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>
#include <utility>

const char* CVxSkinImgHorzExtend::GetObjectClass() const
{
    return "imghorzex";
}

HRESULT CVxSkinImgHorzExtend::SetAttribute(const std::string& name, const std::string& value,
                                           bool loading)
{
    // Copies reduced from the old picture or at the old cut are of no use.
    m_scaled.clear();
    const HRESULT inherited = CVxImageSkin::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "left") {
        m_left = ParseDecimal(value.c_str());
        return S_OK;
    }
    return E_FAIL;
}

int CVxSkinImgHorzExtend::ImageIndexForState(int state)
{
    if (state == kVxWholeImage)
        return kVxWholeImage;
    if ((state & kVxStateDisabled) != 0)
        return 3;
    if ((state & kVxStatePressed) != 0)
        return 2;
    if ((state & kVxStateHover) != 0)
        return 1;
    return 0;
}

void CVxSkinImgHorzExtend::Draw(HDC dc, const RECT& rect, int state, const VxScale& scale)
{
    if (m_image.bitmap == nullptr)
        return;
    const int index = ImageIndexForState(state);
    const Cuts cuts = PictureCuts();
    if (scale.IsIdentity()) {
        DrawCut(dc, rect, index, m_image, cuts);
        return;
    }
    if (const ScaledStrip* scaled = ScaledFor(scale, cuts))
        DrawCut(dc, rect, index, scaled->picture, scaled->cuts);
}

CVxSkinImgHorzExtend::Cuts CVxSkinImgHorzExtend::PictureCuts() const
{
    const SIZE size = m_image.BitmapSize();
    Cuts cuts = {};
    // Widths from the table may be anything up to INT_MIN: the arithmetic
    // runs in 64 bits and saturates into the layout's coordinate range.
    cuts.imageWidth = m_image.subwidth != 0 ? m_image.subwidth : size.cx;
    // A cut outside the image is held at its last column.
    cuts.left =
        static_cast<int>(std::max<long long>(0, std::min<long long>(m_left, cuts.imageWidth - 1)));
    cuts.right = VxClampCoordinate(cuts.imageWidth - cuts.left - 1);
    cuts.height = size.cy;
    cuts.minWidth = size.cx;
    return cuts;
}

// Each image of the strip drawn for the nearest factor at or above the scale,
// its three parts filtered to their scaled sizes (the middle column to one
// pixel). Mask-coloured pixels are taken as they are, never blended into
// their neighbours, so that they stay transparent.
const CVxSkinImgHorzExtend::ScaledStrip* CVxSkinImgHorzExtend::ScaledFor(const VxScale& scale,
                                                                         const Cuts& cuts)
{
    const auto cached = m_scaled.find(scale.Dpi());
    if (cached != m_scaled.end())
        return &cached->second;

    const SIZE size = m_image.BitmapSize();
    if (cuts.imageWidth < 1 || cuts.imageWidth > size.cx || size.cy <= 0)
        return nullptr;
    const int imageWidth = static_cast<int>(cuts.imageWidth);
    const int images = m_image.subwidth != 0 ? size.cx / imageWidth : 1;
    Cuts target = {};
    target.left = scale.Px(cuts.left);
    target.right = scale.Px(cuts.right);
    target.imageWidth = target.left + 1 + target.right;
    target.height = scale.Px(cuts.height);
    target.minWidth = scale.Px(cuts.minWidth);

    int f = 1;
    VxSkinBitmap source = ImageFor(scale, f);
    const HDC screen = ::GetDC(nullptr);
    GdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(
        screen, static_cast<int>(images * target.imageWidth), target.height));
    ::ReleaseDC(nullptr, screen);
    if (!bitmap)
        return nullptr;
    {
        const MemoryDC reduced;
        const SelectedObject selected(reduced, bitmap.get());
        ::SetStretchBltMode(reduced, m_image.mode == kVxDrawMask ? COLORONCOLOR : HALFTONE);
        ::SetBrushOrgEx(reduced, 0, 0, nullptr);
        // The copy takes every pixel as it is, whatever the skin's drawing mode.
        source.mode = kVxDrawNone;
        const int sourceX[] = {0, cuts.left * f, (cuts.left + 1) * f};
        const int sourceWidth[] = {cuts.left * f, 1, cuts.right * f};
        const int targetX[] = {0, target.left, target.left + 1};
        const int targetWidth[] = {target.left, 1, target.right};
        for (int image = 0; image < images; ++image) {
            const int sourceImageX = image * imageWidth * f;
            const int targetImageX = image * static_cast<int>(target.imageWidth);
            for (int part = 0; part < 3; ++part)
                source.StretchPart(reduced, targetImageX + targetX[part], 0, targetWidth[part],
                                   target.height, sourceImageX + sourceX[part], 0,
                                   sourceWidth[part], cuts.height * f, kVxWholeImage);
        }
    }

    ScaledStrip& scaled = m_scaled[scale.Dpi()];
    scaled.picture = m_image;
    scaled.picture.bitmap = bitmap.get();
    scaled.picture.subwidth = m_image.subwidth != 0 ? static_cast<int>(target.imageWidth) : 0;
    scaled.bitmap = std::move(bitmap);
    scaled.cuts = target;
    return &scaled;
}

void CVxSkinImgHorzExtend::DrawCut(HDC dc, const RECT& rect, int index, const VxSkinBitmap& picture,
                                   const Cuts& cuts)
{
    RECT bar = rect;
    if (VxRectWidth(bar) < cuts.minWidth)
        bar.right = VxClampCoordinate(static_cast<long long>(bar.left) + cuts.minWidth);

    picture.BlitPart(dc, bar.left, bar.top, cuts.left, cuts.height, 0, 0, index);
    picture.BlitPart(dc, VxClampCoordinate(static_cast<long long>(bar.right) - cuts.right), bar.top,
                     cuts.right, cuts.height, cuts.left + 1, 0, index);
    picture.StretchPart(
        dc, VxClampCoordinate(static_cast<long long>(bar.left) + cuts.left), bar.top,
        VxClampCoordinate(static_cast<long long>(VxRectWidth(bar)) - cuts.imageWidth + 1),
        cuts.height, cuts.left, 0, 1, cuts.height, index);
}

SIZE CVxSkinImgHorzExtend::GetSkinSize() const
{
    return SIZE{0, m_image.BitmapSize().cy};
}
