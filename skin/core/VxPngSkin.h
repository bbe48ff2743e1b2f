#pragma once

#include "skin/core/VxSkinBase.h"

namespace Gdiplus {
class GpImage;
}

// "png": one image of a PNG strip ('subwidth' wide; the whole picture when it
// is 0), drawn at its own size with the picture's alpha channel. The state is
// the image's index.
class CVxPngSkin : public CVxSkinBase
{
public:
    const char* GetObjectClass() const override;
    // Applies the attributes, then takes the picture 'src' from the PNG pool.
    bool Load(const TiXmlElement& element) override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;
    SIZE GetSkinSize() const override;
    bool IgnoreState() const override;

private:
    Gdiplus::GpImage* m_image = nullptr;
    int m_src = 0;
    int m_subwidth = 0;
};
