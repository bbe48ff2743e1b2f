#pragma once

#include "skin/core/VxImageSkin.h"

// "imgframe": a bitmap frame around a rectangle. The bitmap is cut at column
// 'left' and row 'top' into corners (drawn at their own size), edges (the
// one-pixel column and row, stretched) and the centre, which is filled with
// 'crbg'. 'part' chooses the edges painted, so that a header, a body and a
// footer stacked together look like one frame.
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

private:
    int m_left = 0;
    int m_top = 0;
    COLORREF m_crbg = CLR_INVALID;
    UINT m_part = 0x2F;
};
