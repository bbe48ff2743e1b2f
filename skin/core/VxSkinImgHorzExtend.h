#pragma once

#include "skin/core/GdiHandles.h"
#include "skin/core/VxImageSkin.h"

#include <map>

// "imghorzex": a bitmap bar stretched horizontally, always as high as the
// bitmap and never narrower. Each image of the strip is cut at column 'left'
// into a left part and a right part (drawn at their own size) and the
// one-pixel column between them (stretched). The image follows the element
// state: disabled 3, pressed 2, hover 1, else 0. At another scale the bar is
// drawn the same way from a copy of the strip reduced once for that scale
// (from the picture drawn for the nearest factor at or above it), whose parts
// have their scaled sizes.
class CVxSkinImgHorzExtend : public CVxImageSkin
{
public:
    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;
    SIZE GetSkinSize() const override;

    // The strip index shown for a set of element state bits; -1 stays -1.
    static int ImageIndexForState(int state);

private:
    // Where the images of a strip are cut, and the narrowest bar drawn.
    struct Cuts
    {
        long long imageWidth;
        int left;
        int right;
        int height;
        int minWidth;
    };
    // A strip reduced for one scale, and where it is cut.
    struct ScaledStrip
    {
        GdiObject<HBITMAP> bitmap;
        VxSkinBitmap picture;
        Cuts cuts;
    };

    // The cuts of the picture itself, whatever the table's numbers.
    Cuts PictureCuts() const;
    // The strip reduced for 'scale', made on first use; null when it cannot
    // be made or the strip's images do not lie inside the bitmap.
    const ScaledStrip* ScaledFor(const VxScale& scale, const Cuts& cuts);
    static void DrawCut(HDC dc, const RECT& rect, int index, const VxSkinBitmap& picture,
                        const Cuts& cuts);

    int m_left = 0;
    // By DPI; one for each scale the skin was drawn at.
    std::map<unsigned, ScaledStrip> m_scaled;
};
