/*
 * Image skin ("imglst"): one pooled bitmap, optionally cut into cells 'subwidth' wide and selected
 * by state. Attributes set it up: base-class attributes first, then src, mode, mask colour, cell
 * width and stretch size. Draw either copies at the natural size, or scales to the view, using a
 * larger pooled bitmap when one exists, or stretches to the fixed stretch size.
 */
#include "skin/core/VxImageSkin.h"

#include "skin/core/VxBmpPool.h"
#include "skin/core/VxValueParsers.h"

const char* CVxImageSkin::GetObjectClass() const
{
    return "imglst";
}

HRESULT CVxImageSkin::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // An attribute the base class accepts is never looked at here.
    const HRESULT inherited = CVxSkinBase::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (name == "src") {
        // src is a decimal bitmap number. The pool may return null, and that is stored as it is.
        m_src = static_cast<WORD>(ParseDecimal(text));
        m_image.bitmap = VxBmpPool::Instance().Get(m_src);
        return S_OK;
    }
    if (name == "mode") {
        // An unknown mode is rejected with E_FAIL and the mode is left unchanged.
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

VxSkinBitmap CVxImageSkin::ImageFor(const VxScale& scale, int& factor) const
{
    factor = scale.PictureFactor();
    VxSkinBitmap image = m_image;
    if (factor == 1 || m_image.bitmap == nullptr)
        return image;
    // Falls back to the 100 % bitmap with factor 1 when the pool has no larger copy; the cell
    // width grows with the factor.
    if (HBITMAP larger = VxBmpPool::Instance().Get(m_src, factor)) {
        image.bitmap = larger;
        image.subwidth = m_image.subwidth * factor;
    } else {
        factor = 1;
    }
    return image;
}

// Only the rectangle's top-left corner counts. A scaled image is filtered.
void CVxImageSkin::Draw(HDC dc, const RECT& rect, int state, const VxScale& scale)
{
    // Stretching needs both stretch sizes; if either is 0, the image is drawn at its natural size,
    // scaled to the view.
    if (m_stretchX == 0 || m_stretchY == 0) {
        if (scale.IsIdentity()) {
            m_image.DrawSubImage(dc, rect.left, rect.top, state);
            return;
        }
        // Without a cell width, a single state cannot be cut out when scaling, so nothing is
        // drawn.
        if (m_image.subwidth == 0 && state != kVxWholeImage)
            return;
        int factor = 1;
        const VxSkinBitmap image = ImageFor(scale, factor);
        SIZE size = m_image.BitmapSize();
        if (state != kVxWholeImage)
            size.cx = m_image.subwidth;
        // The target comes from the 100 % size, while the source is read at 'factor' times that
        // size: a 16 px cell with factor 2 is read as 32 px.
        const SIZE target = scale.Px(size);
        // HALFTONE filtering is used for this stretch only, and the previous mode is restored
        // afterwards.
        const int oldMode = ::SetStretchBltMode(dc, HALFTONE);
        image.StretchPart(dc, rect.left, rect.top, target.cx, target.cy, 0, 0, size.cx * factor,
                          size.cy * factor, state);
        ::SetStretchBltMode(dc, oldMode);
        return;
    }
    const SIZE size = m_image.BitmapSize();
    ::SetStretchBltMode(dc, COLORONCOLOR);
    m_image.StretchPart(dc, rect.left, rect.top, scale.Px(m_stretchX), scale.Px(m_stretchY), 0, 0,
                        state == kVxWholeImage ? size.cx : m_image.subwidth, size.cy, state);
}

SIZE CVxImageSkin::GetSkinSize() const
{
    // The stretch size is reported in logical pixels, unscaled.
    if (m_stretchX != 0 && m_stretchY != 0)
        return SIZE{m_stretchX, m_stretchY};
    SIZE size = m_image.BitmapSize();
    if (m_image.subwidth != 0)
        size.cx = m_image.subwidth;
    return size;
}

bool CVxImageSkin::IgnoreState() const
{
    // With no cell width there is one image for every state.
    return m_image.subwidth == 0;
}
