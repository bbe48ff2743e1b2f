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
    void Draw(HDC dc, const RECT& rect, int state) override;
    SIZE GetSkinSize() const override;
    bool IgnoreState() const override;

protected:
    VxSkinBitmap m_image;
    int m_stretchX = 0;
    int m_stretchY = 0;
};
