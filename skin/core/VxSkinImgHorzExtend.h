#pragma once

#include "skin/core/VxImageSkin.h"

// "imghorzex": a bitmap bar stretched horizontally, always as high as the
// bitmap and never narrower. Each image of the strip is cut at column 'left'
// into a left part and a right part (drawn at their own size) and the
// one-pixel column between them (stretched). The image follows the element
// state: disabled 3, pressed 2, hover 1, else 0.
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
    int m_left = 0;
};
