/*
 * Splits a font code into three look bits and its signed growth byte.
 */
#include "skin/core/VxFontCode.h"

VxFontLook VxFontLookOf(WORD code)
{
    return {(code & kFontBold) != 0, (code & kFontUnderline) != 0, (code & kFontItalic) != 0,
            static_cast<signed char>(code >> 8)};
}
