#pragma once

#include "skin/core/VxSkinBase.h"
#include "skin/core/VxSkinBitmap.h"

// "imglst": one image of a bitmap strip, at its own size or stretched to
// stretch-x x stretch-y. The state is the image's index, -1 the whole bitmap.
class CVxImageSkin : public CVxSkinBase
{
public:
    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;
    SIZE GetSkinSize() const override;
    bool IgnoreState() const override;

protected:
    // The bitmap drawn for the nearest factor at or above the scale, with its
    // strip width to match; 'factor' is set to the factor it is drawn at (1
    // when the bitmap has no larger twin).
    VxSkinBitmap ImageFor(const VxScale& scale, int& factor) const;

    VxSkinBitmap m_image;
    WORD m_src = 0;
    int m_stretchX = 0;
    int m_stretchY = 0;
};
