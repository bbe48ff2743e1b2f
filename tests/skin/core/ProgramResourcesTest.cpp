// The engine's loaders on the resources that the program ships (res/skin.rc,
// linked into this test as well).
#include "skin/core/VxBmpPool.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxGdiPlus.h"
#include "skin/core/VxPngPool.h"
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxSkinImgFrame.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxString.h"
#include "skin/core/VxStylePool.h"

#include "tests/skin/core/TestCanvas.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <gdiplus.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

// Resource ids of the program's skin, style and string tables, as passed to LoadTable.
constexpr WORD kSkinTable = 100;
constexpr WORD kStyleTable = 101;
constexpr WORD kStringTable = 102;
// Canvas fill; a pixel still in this colour was not painted.
constexpr COLORREF kBackground = RGB(1, 99, 7);

TEST(ProgramTables, EveryDocumentParsesWithItsRoot)
{
    const struct
    {
        WORD id;
        const char* root;
    } documents[] = {{100, "skins"}, {101, "style"}, {103, "layer"}, {104, "layer"}};
    for (const auto& d : documents) {
        std::string text;
        ASSERT_TRUE(VxResourceLoader::LoadDocument(d.id, text)) << d.id;
        TiXmlDocument xml;
        xml.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(xml.Error()) << d.id << ": " << xml.ErrorDesc();
        EXPECT_EQ(xml.RootElement()->ValueStr(), d.root) << d.id;
    }
    VxString strings;
    // Loading id 102 fails, and Get then answers nullptr for index 0.
    EXPECT_FALSE(strings.LoadTable(kStringTable)) << "the program carries no string table";
    EXPECT_EQ(strings.Get(0), nullptr);
}

TEST(ProgramTables, TheSkinTableGivesItsEighteenSkins)
{
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTable(kSkinTable));
    // Sizes follow from the images; bitmaps 105 and 110 to 113 are not carried.
    const struct
    {
        const char* name;
        const char* kind;
        SIZE size;
        bool ignoresState;
    } skins[] = {
        {"panel", "imgframe", {0, 0}, true},           {"mainbgall", "imgframe", {0, 0}, true},
        {"mainbghead", "imgframe", {0, 0}, true},      {"mainbgbody", "imgframe", {0, 0}, true},
        {"mainbgfoot", "imgframe", {0, 0}, true},      {"uglybtn", "button", {0, 0}, true},
        {"normalbtn", "button", {0, 0}, true},         {"tab", "imghorzex", {0, 0}, false},
        {"progressbg", "imghorzex", {0, 18}, true},    {"progresspos", "imghorzex", {0, 102}, true},
        {"progressposred", "imghorzex", {0, 0}, true}, {"restorebtn", "imglst", {25, 0}, false},
        {"stat15", "imglst", {15, 0}, false},          {"examani", "imglst", {46, 0}, false},
        {"closebtn", "png", {31, 17}, false},          {"minbtn", "png", {24, 17}, false},
        {"headclock", "png", {47, 48}, false},         {"greenarrow", "png", {7, 13}, true},
    };
    // Each skin is looked up by name after the table loads. closebtn's 31 x 17 is one of three
    // slices of the 93 x 17 picture 502, as CaptionButtonsShowTheirStateOfTheStrip checks pixel by
    // pixel.
    for (const auto& s : skins) {
        CVxSkinBase* skin = pool.Get(s.name);
        ASSERT_NE(skin, nullptr) << s.name;
        EXPECT_STREQ(skin->GetObjectClass(), s.kind) << s.name;
        EXPECT_EQ(skin->GetSkinSize().cx, s.size.cx) << s.name;
        EXPECT_EQ(skin->GetSkinSize().cy, s.size.cy) << s.name;
        EXPECT_EQ(skin->IgnoreState(), s.ignoresState) << s.name;
    }
}

TEST(ProgramTables, SkinsWithoutTheirBitmapPaintNothing)
{
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTable(kSkinTable));
    // These skins lack their bitmap and must paint nothing for any state tried, including the
    // negative state -1 and 0x10.
    for (const char* name : {"tab", "progressposred", "restorebtn", "stat15", "examani"}) {
        TestCanvas canvas(60, 30, kBackground);
        for (int state : {-1, 0, 1, 2, 0x10})
            pool.Get(name)->Draw(canvas.DC(), RECT{0, 0, 60, 30}, state);
        EXPECT_TRUE(canvas.Untouched()) << name;
    }
}

TEST(ProgramTables, TheStyleTableGivesItsThirtyThreeClasses)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTable(kStyleTable));
    // kNoFont marks a class with no font, which the font lambda turns into nullptr; kUnset is the
    // colour a class leaves unset, and kGrey is the disabled colour of every class but normalbtn.
    constexpr DWORD kNoFont = 0xFFFFFFFF;
    constexpr COLORREF kUnset = CLR_INVALID;
    constexpr COLORREF kGrey = 0xCCCCCC;
    // Cursors are the IDC_ id pointers themselves, compared by value with style.cursor.
    const LPCWSTR arrow = IDC_ARROW;
    const LPCWSTR hand = IDC_HAND;
    const struct
    {
        const char* name;
        const char* skin;
        DWORD font;
        DWORD hoverfont;
        COLORREF crtext;
        COLORREF crhover;
        COLORREF crbg;
        COLORREF crdisabled;
        UINT textmode;
        int xMargin;
        int yMargin;
        LPCWSTR cursor;
    } classes[] = {
        {"mainall", "mainbgall", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 0, 0, arrow},
        {"mainhead", "mainbghead", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 0, 0, arrow},
        {"mainbody", "mainbgbody", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 10, 0, arrow},
        {"mainfoot", "mainbgfoot", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 10, 10, arrow},
        {"normalbody", "mainbgbody", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 1, 0, arrow},
        {"normalfoot", "mainbgfoot", 0, kNoFont, 0, kUnset, 0xFFFFFF, kGrey, 0x28, 2, 2, arrow},
        {"linktext", "", 2, 2, 0xA56430, 0x0000FF, kUnset, kGrey, 0x28, 0, 0, hand},
        {"panel", "panel", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 2, 2, arrow},
        {"cpanel", "panel", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 20, 20, arrow},
        {"client", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 20, 20, arrow},
        {"uglybtn", "uglybtn", 0, kNoFont, 0, kUnset, kUnset, kGrey, 0x25, 0, 0, hand},
        {"normalbtn", "normalbtn", 0, kNoFont, 0, kUnset, kUnset, 0xA2A2A2, 0x25, 5, 5, hand},
        {"linkimage", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 0, 0, hand},
        {"boldtext", "", 4, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"toptext", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x20, 0, 0, arrow},
        {"vcentertext", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x24, 0, 0, arrow},
        {"centertext", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x25, 0, 0, arrow},
        {"tabpage", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 2, 2, arrow},
        {"scanbtn", "uglybtn", kNoFont, kNoFont, 0xA56430, 0x0000FF, kUnset, kGrey, 0x28, 0, 0,
         hand},
        {"examtitle", "", 0x204, kNoFont, 0xA56430, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"examscoresafe", "", 4, kNoFont, 0x00AA00, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"examscorerisk", "", 4, kNoFont, 0x0659D7, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"examscoredanger", "", 4, kNoFont, 0x0000FF, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"examlevelsafe", "", 4, kNoFont, 0xFFFFFF, kUnset, 0x00AA00, kGrey, 0x28, 10, 4, arrow},
        {"examlevelrisk", "", 4, kNoFont, 0xFFFFFF, kUnset, 0x0659D7, kGrey, 0x28, 10, 4, arrow},
        {"examleveldanger", "", 4, kNoFont, 0xFFFFFF, kUnset, 0x3131CE, kGrey, 0x28, 10, 4, arrow},
        {"examtext", "", 4, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x28, 0, 4, arrow},
        {"safetext", "", kNoFont, kNoFont, 0x00AA00, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"risktext", "", kNoFont, kNoFont, 0x0659D7, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"dangertext", "", kNoFont, kNoFont, 0x3131CE, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"infotext", "", kNoFont, kNoFont, 0xA56430, kUnset, kUnset, kGrey, 0x28, 0, 0, arrow},
        {"filename", "", kNoFont, kNoFont, kUnset, kUnset, kUnset, kGrey, 0x4020, 0, 0, arrow},
        {"tipscantext", "", 0x204, kNoFont, 0x2020A0, kUnset, kUnset, kGrey, 0x25, 0, 0, arrow},
    };
    // Keeps the table at the thirty-three classes the test name promises.
    static_assert(std::size(classes) == 33);
    VxFontPool& fonts = VxFontPool::Instance();
    // Comparing style.font by pointer works only because the pool is expected to return the same
    // font object for a repeated code.
    const auto font = [&](DWORD code) { return code == kNoFont ? nullptr : fonts.GetFont(code); };
    // An unknown name, and the empty one, yields this one fallback style, so a match by address
    // means a class is absent from the table.
    const VxStyle& fallback = pool.GetStyle("");
    for (const auto& c : classes) {
        const VxStyle& style = pool.GetStyle(c.name);
        ASSERT_NE(&style, &fallback) << c.name;
        EXPECT_EQ(style.name, c.name);
        EXPECT_EQ(style.skin, c.skin) << c.name;
        EXPECT_EQ(style.font, font(c.font)) << c.name;
        EXPECT_EQ(style.hoverfont, font(c.hoverfont)) << c.name;
        EXPECT_EQ(style.crtext, c.crtext) << c.name;
        EXPECT_EQ(style.crhover, c.crhover) << c.name;
        EXPECT_EQ(style.crbg, c.crbg) << c.name;
        // These three values are the same for every class: no background hover colour, spacing 0
        // and line spacing 20.
        EXPECT_EQ(style.crbghover, CLR_INVALID) << c.name;
        EXPECT_EQ(style.crdisabled, c.crdisabled) << c.name;
        EXPECT_EQ(style.textmode, c.textmode) << c.name;
        EXPECT_EQ(style.x_margin, c.xMargin) << c.name;
        EXPECT_EQ(style.y_margin, c.yMargin) << c.name;
        EXPECT_EQ(style.spacing, 0) << c.name;
        EXPECT_EQ(style.linespacing, 20) << c.name;
        EXPECT_EQ(style.cursor, c.cursor) << c.name;
    }
    EXPECT_EQ(&pool.GetStyle("dlgtitle"), &fallback) << "the layouts' dlgtitle falls back";
    EXPECT_EQ(fallback.crtext, CLR_INVALID);
}

TEST(ProgramImages, EveryBitmapAndPictureLoadsWithItsSize)
{
    const struct
    {
        WORD id;
        SIZE size;
    } bitmaps[] = {
        {106, {7, 29}},   {107, {5, 5}},    {108, {9, 18}},
        {109, {27, 102}}, {101, {129, 18}}, {104, {100, 18}},
    };
    for (const auto& b : bitmaps) {
        const HBITMAP bitmap = VxBmpPool::Instance().Get(b.id);
        ASSERT_NE(bitmap, nullptr) << b.id;
        BITMAP info{};
        // GetObjectW fills the BITMAP with the loaded bitmap's width and height, which are
        // compared with each id's known size.
        ASSERT_NE(::GetObjectW(bitmap, sizeof(info), &info), 0) << b.id;
        EXPECT_EQ(info.bmWidth, b.size.cx) << b.id;
        EXPECT_EQ(info.bmHeight, b.size.cy) << b.id;
    }
    // For the five bitmaps not carried, the pool returns nullptr.
    for (WORD absent : {105, 110, 111, 112, 113})
        EXPECT_EQ(VxBmpPool::Instance().Get(absent), nullptr) << absent;

    const struct
    {
        WORD id;
        UINT width;
        UINT height;
    } pictures[] = {{501, 48, 48}, {502, 93, 17}, {503, 72, 17}, {510, 7, 13}, {133, 48, 48}};
    for (const auto& p : pictures) {
        Gdiplus::GpImage* image = VxPngPool::Instance().Get(p.id);
        ASSERT_NE(image, nullptr) << p.id;
        // Picture sizes are read through the GDI+ wrapper; the 93-wide strip 502 holds three
        // 31-wide caption button states.
        const SIZE size = VxGdiPlus::Instance().ImageSize(image);
        EXPECT_EQ(size.cx, static_cast<LONG>(p.width)) << p.id;
        EXPECT_EQ(size.cy, static_cast<LONG>(p.height)) << p.id;
    }
}

TEST(ProgramImages, EveryIconGroupLoadsAt48And32And16Pixels)
{
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    // Each icon group must give an icon at each of the three square sizes; the mask bitmap's width
    // shows the size actually loaded.
    for (WORD id : {100, 101, 107, 108, 128}) {
        for (int size : {48, 32, 16}) {
            const HICON icon = static_cast<HICON>(
                ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << id << " at " << size;
            ICONINFO info{};
            ASSERT_TRUE(::GetIconInfo(icon, &info));
            BITMAP mask{};
            ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
            EXPECT_EQ(mask.bmWidth, size) << id;
            ::DeleteObject(info.hbmMask);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            ::DestroyIcon(icon);
        }
    }
}

// The pixels of a bitmap as COLORREFs, rows from the top.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    // A negative height asks GetDIBits for rows from the top, so pixel (x, y) lands at index y *
    // width + x.
    info.bmiHeader = {sizeof(info.bmiHeader), width, -height, 1, 32, BI_RGB};
    std::vector<DWORD> bgra(static_cast<size_t>(width) * height);
    const HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, height, bgra.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    // Each 32-bit BI_RGB DWORD holds blue in its low byte, then green, then red; the loop repacks
    // them into COLORREF order with RGB.
    for (DWORD p : bgra)
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

TEST(ProgramSkins, TheWindowFrameCutsBitmap106ForEveryPart)
{
    constexpr int kWidth = 7, kHeight = 29, kLeft = 3, kTop = 14;
    // kRight = 7 - 3 - 1 = 3 and kBottom = 29 - 14 - 1 = 14: the near corner, the one stretched
    // column or row and the far corner fill the bitmap's width and height.
    constexpr int kRight = kWidth - kLeft - 1, kBottom = kHeight - kTop - 1;
    const std::vector<COLORREF> source = PixelsOf(VxBmpPool::Instance().Get(106), kWidth, kHeight);
    const auto sourcePixel = [&](int x, int y) { return source[y * kWidth + x]; };

    const struct
    {
        const char* part;
        UINT edges;
    } parts[] = {{"all", 0x2F},  {"top", 0x2B},    {"middle", 0x2A}, {"bottom", 0x2E},
                 {"left", 0x0F}, {"center", 0x07}, {"right", 0x27}};
    // A 60 x 80 target, much larger than the 7 x 29 bitmap, so the stretched column and row must
    // cover many pixels.
    const RECT rect{10, 5, 70, 85};
    for (const auto& p : parts) {
        const auto skin = SkinFromXml(std::string("<imgframe src=106 top=14 left=3 crbg=DEEFFF "
                                                  "part=") +
                                      p.part + "/>");
        TestCanvas canvas(80, 90, kBackground);
        skin->Draw(canvas.DC(), rect, 0);
        // The part's mask is tested against the class's edge constants; an edge the part lacks is
        // painted like the middle, from column 3 or row 14.
        const bool top = (p.edges & CVxSkinImgFrame::kEdgeTop) != 0;
        const bool bottom = (p.edges & CVxSkinImgFrame::kEdgeBottom) != 0;
        const bool left = (p.edges & CVxSkinImgFrame::kEdgeLeft) != 0;
        const bool right = (p.edges & CVxSkinImgFrame::kEdgeRight) != 0;
        int wrong = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            // For the rect spanning x 10 to 70: x = 11 with a left edge reads source column 1; x =
            // 68 with a right edge reads 3 + 1 + 68 - 67 = 5; any other x reads column 3.
            for (int x = rect.left; x < rect.right; ++x) {
                // Corners at their own size, the column x = 3 and the row y = 14
                // stretched, the centre colour in between.
                const int sourceX = left && x < rect.left + kLeft ? x - rect.left
                                    : right && x >= rect.right - kRight
                                        ? kLeft + 1 + x - (rect.right - kRight)
                                        : kLeft;
                const int sourceY = top && y < rect.top + kTop ? y - rect.top
                                    : bottom && y >= rect.bottom - kBottom
                                        ? kTop + 1 + y - (rect.bottom - kBottom)
                                        : kTop;
                // Only source pixel (3, 14) is the centre, and it is painted in crbg; the text
                // DEEFFF is read as red DE, green EF and blue FF.
                const COLORREF expected = sourceX == kLeft && sourceY == kTop
                                              ? RGB(0xDE, 0xEF, 0xFF)
                                              : sourcePixel(sourceX, sourceY);
                // Only the first three wrong pixels are reported one by one; the total is checked
                // after the loops.
                if (canvas.Pixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << p.part << " at " << x << ',' << y;
            }
        }
        EXPECT_EQ(wrong, 0) << p.part;
        EXPECT_TRUE(canvas.UntouchedOutside(rect)) << p.part;
    }
}

TEST(ProgramSkins, CaptionButtonsShowTheirStateOfTheStrip)
{
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTable(kSkinTable));
    const auto wholeStrip = SkinFromXml("<png src=502/>");
    for (int state = 0; state < 3; ++state) {
        TestCanvas expected(40, 20, kBackground);
        // Drawing the whole strip with its left edge at -31 * state puts that state's 31-pixel
        // slice at x 0 to 30 of the reference canvas.
        wholeStrip->Draw(expected.DC(), RECT{-31 * state, 0, 0, 0}, 0);
        TestCanvas canvas(40, 20, kBackground);
        pool.Get("closebtn")->Draw(canvas.DC(), RECT{0, 0, 40, 20}, state);
        ASSERT_FALSE(canvas.Untouched());
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Outside 31 x 17 the close button must leave the background, although its target
                // is 40 x 20.
                const COLORREF want = x < 31 && y < 17 ? expected.Pixel(x, y) : kBackground;
                ASSERT_LE(ColorDistance(canvas.Pixel(x, y), want), 1)
                    << "state " << state << " at " << x << ',' << y;
            }
        }
    }
}

TEST(ProgramSkins, ProgressBarsAreWidenedToTheirBitmap)
{
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTable(kSkinTable));
    TestCanvas canvas(40, 30, kBackground);
    // The target is only 3 x 3, yet the skin must paint something, and everything it paints must
    // stay within 9 x 18 from (5, 5).
    pool.Get("progressbg")->Draw(canvas.DC(), RECT{5, 5, 8, 8}, 0);
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{5, 5, 14, 23})) << "9 x 18 from the top-left";
    EXPECT_FALSE(canvas.Untouched());
}

} // namespace
