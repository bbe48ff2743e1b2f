#include "skin/core/VxPngSkin.h"

#include "skin/core/VxBlitClip.h"
#include "skin/core/VxPngPool.h"
#include "skin/core/VxValueParsers.h"

#include <objidl.h>
#include <gdiplus.h>

const char* CVxPngSkin::GetObjectClass() const
{
    return "png";
}

bool CVxPngSkin::Load(const TiXmlElement& element)
{
    CVxSkinBase::Load(element);
    if (m_src != 0)
        m_image = VxPngPool::Instance().Get(static_cast<WORD>(m_src));
    return true;
}

HRESULT CVxPngSkin::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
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

// Only the part of the chosen image that lies inside the picture is drawn.
void CVxPngSkin::Draw(HDC dc, const RECT& rect, int state)
{
    if (m_image == nullptr)
        return;
    const SIZE size = GetSkinSize();
    const long long sourceX = m_subwidth != 0 ? static_cast<long long>(m_subwidth) * state : 0;
    VxBlitAxis columns{sourceX, size.cx, rect.left, size.cx};
    if (!ClipBlitAxis(columns, m_image->GetWidth()))
        return;

    Gdiplus::Graphics graphics(dc);
    const Gdiplus::Rect target(static_cast<INT>(columns.target), rect.top,
                               static_cast<INT>(columns.targetLength), size.cy);
    graphics.DrawImage(m_image, target, static_cast<INT>(columns.source), 0,
                       static_cast<INT>(columns.sourceLength), size.cy, Gdiplus::UnitPixel);
}

SIZE CVxPngSkin::GetSkinSize() const
{
    if (m_image == nullptr)
        return SIZE{0, 0};
    const LONG width = m_subwidth != 0 ? m_subwidth : static_cast<LONG>(m_image->GetWidth());
    return SIZE{width, static_cast<LONG>(m_image->GetHeight())};
}

bool CVxPngSkin::IgnoreState() const
{
    return m_subwidth == 0;
}
