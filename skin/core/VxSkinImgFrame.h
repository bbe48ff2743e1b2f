#pragma once

#include "skin/core/GdiHandles.h"
#include "skin/core/VxImageSkin.h"

#include <map>

// "imgframe": a bitmap frame around a rectangle. The bitmap is cut at column
// 'left' and row 'top' into corners (drawn at their own size), edges (the
// one-pixel column and row, stretched) and the centre, which is filled with
// 'crbg'. 'part' chooses the edges painted, so that a header, a body and a
// footer stacked together look like one frame. At another scale the corners
// keep their proportions: the frame is drawn from a copy of the picture
// reduced once for that scale (from the picture drawn for the nearest factor
// at or above it), whose cut parts have their scaled sizes.
class CVxSkinImgFrame : public CVxImageSkin
{
public:
    // Edge bits of 'part'; 0x02 is set by every keyword and read by nothing.
    static constexpr UINT kEdgeTop = 0x01;
    static constexpr UINT kEdgeBottom = 0x04;
    static constexpr UINT kEdgeLeft = 0x08;
    static constexpr UINT kEdgeRight = 0x20;

    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;
    SIZE GetSkinSize() const override;

    // Where a frame picture is cut: the sizes of the parts around its
    // one-pixel middle column and row.
    struct Cuts
    {
        int left;
        int top;
        int right;
        int bottom;
    };

private:
    // A picture reduced for one scale, and where it is cut.
    struct ScaledPicture
    {
        GdiObject<HBITMAP> bitmap;
        VxSkinBitmap picture;
        Cuts cuts;
    };

    // The cuts of the picture itself; false for an empty picture.
    bool PictureCuts(Cuts& cuts) const;
    // The picture reduced for 'scale', made on first use; null when it
    // cannot be made.
    const ScaledPicture* ScaledFor(const VxScale& scale, const Cuts& cuts);
    void DrawCut(HDC dc, const RECT& rect, const VxSkinBitmap& picture, const Cuts& cuts) const;

    int m_left = 0;
    int m_top = 0;
    COLORREF m_crbg = CLR_INVALID;
    UINT m_part = 0x2F;
    // By DPI; one for each scale the skin was drawn at.
    std::map<unsigned, ScaledPicture> m_scaled;
};
