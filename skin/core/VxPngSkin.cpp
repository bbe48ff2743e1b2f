/*
 * Draws one frame of a PNG strip through GDI+. Load lets the base class apply the attributes,
 * which reach SetAttribute here, and then takes the 100 % picture 'src' from the PNG pool. Draw
 * picks the picture drawn for the view's scale, falls back to the 100 % one, trims the source
 * columns to that picture and draws the frame at its scaled size. GetSkinSize and IgnoreState read
 * only the 100 % picture and 'subwidth'.
 */
#include "skin/core/VxPngSkin.h"

#include "skin/core/VxBlitClip.h"
#include "skin/core/VxGdiPlus.h"
#include "skin/core/VxPngPool.h"
#include "skin/core/VxValueParsers.h"

const char* CVxPngSkin::GetObjectClass() const
{
    return "png";
}

bool CVxPngSkin::Load(const TiXmlElement& element)
{
    // The attributes are applied first, so m_src is set by the time it is checked; a 'src' of 0
    // leaves m_image null, and Draw then draws nothing.
    CVxSkinBase::Load(element);
    if (m_src != 0)
        m_image = VxPngPool::Instance().Get(static_cast<WORD>(m_src));
    return true;
}

HRESULT CVxPngSkin::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // Attributes the base class accepts take precedence; only the names it rejects are tried here.
    const HRESULT inherited = CVxSkinBase::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "src") {
        m_src = ParseDecimal(value.c_str());
        return S_OK;
    }
    if (name == "subwidth") {
        m_subwidth = ParseDecimal(value.c_str());
        return S_OK;
    }
    return E_FAIL;
}

// Only the part of the chosen image that lies inside the picture is drawn, at
// the scaled size, from the picture drawn for the nearest factor at or above
// the scale (the picture itself when there is no such twin).
void CVxPngSkin::Draw(HDC dc, const RECT& rect, int state, const VxScale& scale)
{
    if (m_image == nullptr)
        return;
    // At 144 DPI the factor is 2, so the twin picture is fetched from the pool by the same 'src'.
    int factor = scale.PictureFactor();
    Gdiplus::GpImage* image =
        factor == 1 ? m_image : VxPngPool::Instance().Get(static_cast<WORD>(m_src), factor);
    // Without a twin, the factor goes back to 1 so that the source coordinates below count pixels
    // of the 100 % picture.
    if (image == nullptr) {
        image = m_image;
        factor = 1;
    }
    // The size is logical and taken from the 100 % picture, while source coordinates are
    // multiplied by the factor. For example, subwidth 16, factor 2 and state 3 give sourceX 96, a
    // source width of 32 and, at 144 DPI, a target width of 24.
    const SIZE size = GetSkinSize();
    const SIZE target = scale.Px(size);
    const long long sourceX =
        m_subwidth != 0 ? static_cast<long long>(m_subwidth) * factor * state : 0;
    VxBlitAxis columns{sourceX, static_cast<long long>(size.cx) * factor, rect.left, target.cx};
    // Only the columns that lie inside the chosen picture are kept, and the target span moves with
    // them; nothing is drawn when none are left.
    if (!ClipBlitAxis(columns, VxGdiPlus::Instance().ImageSize(image).cx))
        return;

    // Rows are not trimmed: the whole picture height, times the factor, is stretched to the scaled
    // height.
    VxGdiPlus::Instance().DrawImage(dc, image, static_cast<int>(columns.target), rect.top,
                                    static_cast<int>(columns.targetLength), target.cy,
                                    static_cast<int>(columns.source), 0,
                                    static_cast<int>(columns.sourceLength), size.cy * factor);
}

SIZE CVxPngSkin::GetSkinSize() const
{
    if (m_image == nullptr)
        return SIZE{0, 0};
    // The size comes from the 100 % picture whatever twin is drawn, so layout does not depend on
    // the scale's artwork.
    SIZE size = VxGdiPlus::Instance().ImageSize(m_image);
    if (m_subwidth != 0)
        size.cx = m_subwidth;
    return size;
}

bool CVxPngSkin::IgnoreState() const
{
    // Without a strip, the whole picture is shown for every state.
    return m_subwidth == 0;
}
