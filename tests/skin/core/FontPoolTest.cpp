/*
 * Checks the fonts the pool makes from codes: code 0 is 11-pixel antialiased Tahoma with the stock
 * GUI font's weight and character set, each code's font carries the look VxFontLookOf gives it,
 * and only the low 16 bits of a code select a font, with one handle per code.
 */
#include "skin/core/VxFontPool.h"

#include <gtest/gtest.h>

namespace {

LOGFONTW LogFontOf(HFONT font)
{
    LOGFONTW logFont{};
    // GetObjectW returns the bytes it wrote, so a full LOGFONTW shows the handle is a font.
    EXPECT_EQ(::GetObjectW(font, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    return logFont;
}

TEST(FontPool, TheBaseFontIsElevenPixelTahomaAntialiased)
{
    VxFontPool& pool = VxFontPool::Instance();
    const LOGFONTW base = LogFontOf(pool.GetFont(0));
    EXPECT_EQ(base.lfHeight, -11);
    EXPECT_STREQ(base.lfFaceName, L"Tahoma");
    EXPECT_EQ(base.lfQuality, ANTIALIASED_QUALITY);

    LOGFONTW stock{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
    EXPECT_EQ(base.lfWeight, stock.lfWeight) << "code 0 keeps the stock font's weight";
    EXPECT_EQ(base.lfCharSet, stock.lfCharSet);
}

// Every bit of a code, alone, reaches the font the pool makes.
TEST(FontPool, FontsHaveTheLookOfTheirCode)
{
    for (int bit = 0; bit < 16; ++bit) {
        const WORD code = static_cast<WORD>(1u << bit);
        const HFONT font = VxFontPool::Instance().GetFont(code);
        ASSERT_NE(font, nullptr) << std::hex << code;
        const LOGFONTW logFont = LogFontOf(font);
        const VxFontLook look = VxFontLookOf(code);
        // Growth adds to the size: bit 8, a growth of 1, expects -12, and bit 15, a growth of
        // -128, expects 117.
        EXPECT_EQ(logFont.lfHeight, -11 - look.growth) << std::hex << code;
        EXPECT_EQ(logFont.lfWeight, look.bold ? FW_BOLD : FW_NORMAL) << std::hex << code;
        EXPECT_EQ(logFont.lfUnderline != 0, look.underline) << std::hex << code;
        EXPECT_EQ(logFont.lfItalic != 0, look.italic) << std::hex << code;
        EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
    }
}

TEST(FontPool, OnlyTheLowSixteenBitsMakeACode)
{
    VxFontPool& pool = VxFontPool::Instance();
    // 0x10004 is cut to 0x0004 and 0xFFFF0000 to 0.
    EXPECT_EQ(pool.GetFont(0x10004), pool.GetFont(0x0004));
    EXPECT_EQ(pool.GetFont(0xFFFF0000), pool.GetFont(0));
    EXPECT_EQ(pool.GetFont(0x0204), pool.GetFont(0x0204)) << "fonts are made once per code";
    EXPECT_NE(pool.GetFont(0x0008), pool.GetFont(0)) << "bits 3 to 7 still make their own code";
}

} // namespace
