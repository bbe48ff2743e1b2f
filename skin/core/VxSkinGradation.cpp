/*
 * Draws a two-colour gradient: the whole rectangle is first filled with the end colour, then the
 * gradient runs from 'from' to 'to' across a band that is either the full rectangle or its first
 * 'size' pixels along the chosen direction. The band is clipped to the rectangle, so a 'size'
 * longer than the rectangle never paints outside it.
 */
#include "skin/core/VxSkinGradation.h"

#include "skin/core/VxBitmapDraw.h"
#include "skin/core/VxGradient.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>
#include <climits>

namespace {

// start + length, held within the range of a coordinate.
LONG Advance(LONG start, int length)
{
    // Widened to 64 bits before adding, so a start near LONG_MAX plus a large length clamps at
    // LONG_MAX instead of wrapping to a negative coordinate.
    return static_cast<LONG>(std::min<long long>(LONG_MAX, static_cast<long long>(start) + length));
}

} // namespace

const char* CVxSkinGradation::GetObjectClass() const
{
    return "gradation";
}

HRESULT CVxSkinGradation::SetAttribute(const std::string& name, const std::string& value,
                                       bool loading)
{
    const HRESULT inherited = CVxSkinBase::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (name == "from") {
        m_from = ParseColor(text);
        return S_OK;
    }
    if (name == "to") {
        m_to = ParseColor(text);
        return S_OK;
    }
    if (name == "size") {
        m_size = ParseDecimal(text);
        return S_OK;
    }
    if (name == "direction") {
        // Any other keyword is refused and the previous direction kept; the default is horizontal.
        if (value == "horz")
            m_vertical = false;
        else if (value == "vert")
            m_vertical = true;
        else
            return E_FAIL;
        return S_OK;
    }
    return E_FAIL;
}

void CVxSkinGradation::Draw(HDC dc, const RECT& rect, int /*state*/, const VxScale& /*scale*/)
{
    // Past the end of a short band the rectangle shows 'to', the colour the gradient ends in, so
    // the band blends into it.
    VxFillSolid(dc, rect, m_to);

    // SaveDC and RestoreDC bracket the clip, so the caller's clip region is back as it was once
    // the band has been drawn.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    RECT band = rect;
    // A 'size' of zero or less keeps the whole rectangle as the band; for example, size 40,
    // vertical, on a rectangle whose top is 100 gives a band ending at 140.
    if (m_size > 0) {
        if (m_vertical)
            band.bottom = Advance(band.top, m_size);
        else
            band.right = Advance(band.left, m_size);
    }
    VxGradientFill(dc, band, m_from, m_to, m_vertical);
    ::RestoreDC(dc, saved);
}
