#pragma once

#include "skin/core/VxWinTypes.h"

// The display scale of a view: the dots per inch of its monitor against the
// 96 of a screen at 100 %. Layouts, style tables and skins speak in logical
// pixels; everything the engine draws, hit-tests or reports is in device
// pixels, and this is the one conversion between them. No window or GDI calls
// here.
class VxScale
{
public:
    static constexpr unsigned kBaseDpi = 96;
    // The scale factors the artwork is drawn at, smallest first.
    static constexpr int kPictureFactors[] = {1, 2};

    VxScale() = default;
    // A DPI of 0 (none known) is taken as 96.
    explicit VxScale(unsigned dpi);

    unsigned Dpi() const { return m_dpi; }
    bool IsIdentity() const { return m_dpi == kBaseDpi; }

    // A logical length in device pixels, rounded to the nearest (halves away
    // from zero, as MulDiv rounds) and kept within the layout's range; at
    // 100 % the length itself.
    int Px(int logical) const;
    SIZE Px(SIZE logical) const;

    // The factor of the picture to draw from: the smallest drawn factor at or
    // above the scale, or the largest there is.
    int PictureFactor() const;

    bool operator==(const VxScale& other) const { return m_dpi == other.m_dpi; }
    bool operator!=(const VxScale& other) const { return m_dpi != other.m_dpi; }

private:
    unsigned m_dpi = kBaseDpi;
};
