/*
 * Converts logical pixels to device pixels at a view's DPI, with rounding and clamping, and picks
 * the artwork factor for that DPI.
 */
#include "skin/core/VxScale.h"

#include "skin/core/VxPosition.h"

VxScale::VxScale(unsigned dpi) : m_dpi(dpi != 0 ? dpi : kBaseDpi) {}

int VxScale::Px(int logical) const
{
    if (IsIdentity())
        return logical;
    const long long product = static_cast<long long>(logical) * m_dpi;
    const long long half = kBaseDpi / 2;
    // At 144 DPI, 5 logical pixels give 720, and (720 + 48) / 96 = 8; -5 gives -8.
    const long long rounded =
        product >= 0 ? (product + half) / kBaseDpi : -((-product + half) / kBaseDpi);
    return VxClampCoordinate(rounded);
}

SIZE VxScale::Px(SIZE logical) const
{
    return SIZE{Px(logical.cx), Px(logical.cy)};
}

int VxScale::PictureFactor() const
{
    // At 144 DPI, 1 x 96 falls short and 2 x 96 = 192 reaches it, so the factor is 2; at 288 DPI
    // none reaches, so the last, 2, is used.
    for (const int factor : kPictureFactors)
        if (static_cast<unsigned long long>(factor) * kBaseDpi >= m_dpi)
            return factor;
    return kPictureFactors[sizeof(kPictureFactors) / sizeof(kPictureFactors[0]) - 1];
}
