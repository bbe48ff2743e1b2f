#include "skin/core/VxFontPool.h"

#include <gtest/gtest.h>

namespace {

LOGFONTW LogFontOf(HFONT font)
{
    LOGFONTW logFont{};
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

TEST(FontPool, CodesSetLookAndSizeStep)
{
    const struct
    {
        DWORD code;
        LONG height;
        LONG weight;
        BYTE underline;
        BYTE italic;
    } cases[] = {
        {0x0004, -11, FW_BOLD, 0, 0},   {0x0204, -13, FW_BOLD, 0, 0},
        {0x0404, -15, FW_BOLD, 0, 0},   {0xFF00, -10, FW_NORMAL, 0, 0},
        {0x0002, -11, FW_NORMAL, 1, 0}, {0x0001, -11, FW_NORMAL, 0, 1},
        {0x0008, -11, FW_NORMAL, 0, 0}, {0x8007, 117, FW_BOLD, 1, 1},
    };
    for (const auto& c : cases) {
        const HFONT font = VxFontPool::Instance().GetFont(c.code);
        ASSERT_NE(font, nullptr) << std::hex << c.code;
        const LOGFONTW logFont = LogFontOf(font);
        EXPECT_EQ(logFont.lfHeight, c.height) << std::hex << c.code;
        EXPECT_EQ(logFont.lfWeight, c.weight) << std::hex << c.code;
        EXPECT_EQ(logFont.lfUnderline, c.underline) << std::hex << c.code;
        EXPECT_EQ(logFont.lfItalic, c.italic) << std::hex << c.code;
        EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
    }
}

TEST(FontPool, OnlyTheLowSixteenBitsMakeACode)
{
    VxFontPool& pool = VxFontPool::Instance();
    EXPECT_EQ(pool.GetFont(0x10004), pool.GetFont(0x0004));
    EXPECT_EQ(pool.GetFont(0xFFFF0000), pool.GetFont(0));
    EXPECT_EQ(pool.GetFont(0x0204), pool.GetFont(0x0204)) << "fonts are made once per code";
    EXPECT_NE(pool.GetFont(0x0008), pool.GetFont(0)) << "bits 3 to 7 still make their own code";
}

} // namespace
