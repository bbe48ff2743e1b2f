/*
 * Checks how a font code splits: in the low byte, 4 sets bold, 2 underline and 1 italic, and its
 * other bits set nothing; the high byte is a signed growth, so 0xFF00 grows by -1 and 0x8007 gives
 * all three looks with -128.
 */
#include "skin/core/VxFontCode.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCode, LowByteSetsTheLookHighByteASignedGrowth)
{
    const struct
    {
        WORD code;
        bool bold;
        bool underline;
        bool italic;
        int growth;
    } cases[] = {
        {0x0004, true, false, false, 0},  {0x0204, true, false, false, 2},
        {0x0404, true, false, false, 4},  {0xFF00, false, false, false, -1},
        {0x0002, false, true, false, 0},  {0x0001, false, false, true, 0},
        {0x0008, false, false, false, 0}, {0x00F8, false, false, false, 0},
        {0x8007, true, true, true, -128}, {0x7F00, false, false, false, 127},
    };
    for (const auto& c : cases) {
        const VxFontLook look = VxFontLookOf(c.code);
        EXPECT_EQ(look.bold, c.bold) << std::hex << c.code;
        EXPECT_EQ(look.underline, c.underline) << std::hex << c.code;
        EXPECT_EQ(look.italic, c.italic) << std::hex << c.code;
        EXPECT_EQ(look.growth, c.growth) << std::hex << c.code;
    }
}

} // namespace
