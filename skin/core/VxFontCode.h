#pragma once

#include "skin/core/VxWinTypes.h"

// Font codes of the style tables and layouts: the low 16 bits of a
// hexadecimal number. The low byte holds the look, the high byte a signed
// step by which the font grows; bits 3 to 7 change nothing that is drawn.
constexpr WORD kFontItalic = 0x0001;
constexpr WORD kFontUnderline = 0x0002;
constexpr WORD kFontBold = 0x0004;

// What a font code other than 0 asks of the base font. (Code 0 is the base
// font itself.)
struct VxFontLook
{
    bool bold;
    bool underline;
    bool italic;
    int growth; // pixels taller than the base font; negative is smaller
};

VxFontLook VxFontLookOf(WORD code);
