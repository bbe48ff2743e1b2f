#include "skin/core/VxImageSkin.h"

#include "skin/core/VxBmpPool.h"
#include "skin/core/VxValueParsers.h"

const char* CVxImageSkin::GetObjectClass() const
{
    return "imglst";
}

HRESULT CVxImageSkin::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxSkinBase::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (name == "src") {
        m_image.bitmap = VxBmpPool::Instance().Get(static_cast<WORD>(ParseDecimal(text)));
        return S_OK;
    }
    if (name == "mode") {
        if (value == "none")
            m_image.mode = kVxDrawNone;
        else if (value == "mask")
            m_image.mode = kVxDrawMask;
        else if (value == "alpha")
            m_image.mode = kVxDrawAlpha;
        else
            return E_FAIL;
        return S_OK;
    }
    if (name == "maskcolor") {
        m_image.maskcolor = ParseColor(text);
        return S_OK;
    }
    if (name == "subwidth") {
        m_image.subwidth = ParseDecimal(text);
        return S_OK;
    }
    if (name == "stretch-x") {
        m_stretchX = ParseDecimal(text);
        return S_FALSE;
    }
    if (name == "stretch-y") {
        m_stretchY = ParseDecimal(text);
        return S_FALSE;
    }
    return E_FAIL;
}

// Only the rectangle's top-left corner counts.
void CVxImageSkin::Draw(HDC dc, const RECT& rect, int state)
{
    if (m_stretchX == 0 || m_stretchY == 0) {
        m_image.DrawSubImage(dc, rect.left, rect.top, state);
        return;
    }
    const SIZE size = m_image.BitmapSize();
    ::SetStretchBltMode(dc, COLORONCOLOR);
    m_image.StretchPart(dc, rect.left, rect.top, m_stretchX, m_stretchY, 0, 0,
                        state == kVxWholeImage ? size.cx : m_image.subwidth, size.cy, state);
}

SIZE CVxImageSkin::GetSkinSize() const
{
    if (m_stretchX != 0 && m_stretchY != 0)
        return SIZE{m_stretchX, m_stretchY};
    SIZE size = m_image.BitmapSize();
    if (m_image.subwidth != 0)
        size.cx = m_image.subwidth;
    return size;
}

bool CVxImageSkin::IgnoreState() const
{
    return m_image.subwidth == 0;
}
