/*
 * Exercises image-list skins built by SkinFromXml from a test strip bitmap, and the alpha path of
 * VxSkinBitmap on hand-made 32-bit bitmaps. Each test draws onto a TestCanvas filled with an
 * unusual background and reads pixels back, so any pixel still equal to the background shows that
 * nothing was drawn there. The strip tests pin how subwidth, the draw state, mask mode and
 * stretch-x/stretch-y choose and size what is drawn. The alpha tests compare each pixel with the
 * straight-alpha formula computed in the fixture.
 */
#include "skin/core/VxSkinBitmap.h"

#include "tests/skin/core/TestCanvas.h"
#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The test strip (bitmap IDB_TEST_STRIP): three 4 x 3 images in these colours,
// each with a magenta pixel at (1, 1).
constexpr COLORREF kStripColors[] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200)};
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// No strip image uses this colour, so untouched pixels can be told apart from drawn ones.
constexpr COLORREF kBackground = RGB(1, 99, 7);

std::string StripSkin(const std::string& attributes)
{
    // The src attribute is the numeric resource ID of the strip; any extra attributes are appended
    // as given.
    return "<imglst name=\"s\" src=\"" + std::to_string(IDB_TEST_STRIP) + "\" " + attributes + "/>";
}

// Expects the strip image 'index' drawn at its own size at x, y, with the
// magenta pixel as given, and nothing else.
void ExpectStripImage(const TestCanvas& canvas, int x, int y, int index, COLORREF magentaShows)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Only pixel (1, 1) of each 4 x 3 image differs, so every other pixel must be the
            // image's own colour.
            const COLORREF expected = column == 1 && row == 1 ? magentaShows : kStripColors[index];
            EXPECT_EQ(canvas.Pixel(x + column, y + row), expected) << column << ',' << row;
        }
    }
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{x, y, x + 4, y + 3}));
}

TEST(ImageListSkin, WithoutSubwidthOnlyTheWholeBitmapIsDrawn)
{
    const auto skin = SkinFromXml(StripSkin(""));
    ASSERT_NE(skin, nullptr);
    TestCanvas canvas(20, 10, kBackground);
    // Without a subwidth, only kVxWholeImage draws; all three images then appear side by side from
    // the rectangle's top-left corner, with image n starting at x = 2 + 4n.
    skin->Draw(canvas.DC(), RECT{2, 1, 3, 2}, 0);
    EXPECT_TRUE(canvas.Untouched()) << "state 0 of a one-image strip draws nothing";

    skin->Draw(canvas.DC(), RECT{2, 1, 3, 2}, kVxWholeImage);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(canvas.Pixel(2 + 4 * index, 1), kStripColors[index]);
    // Pixel (3, 2) is image 0's magenta pixel at (1, 1), offset by the origin (2, 1).
    EXPECT_EQ(canvas.Pixel(3, 2), kMagenta) << "mode none copies every pixel";
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{2, 1, 14, 4})) << "the rectangle's size is not used";
}

TEST(ImageListSkin, TheStateChoosesTheImageOfTheStrip)
{
    const auto skin = SkinFromXml(StripSkin("subwidth=\"4\""));
    for (int index = 0; index < 3; ++index) {
        TestCanvas canvas(20, 10, kBackground);
        // The one-pixel rectangle gives only the origin; each image is drawn at its natural 4 x 3
        // size.
        skin->Draw(canvas.DC(), RECT{5, 3, 6, 4}, index);
        ExpectStripImage(canvas, 5, 3, index, kMagenta);
    }
}

TEST(ImageListSkin, IndexesOutsideTheStripDrawOnlyWhatLiesInsideTheBitmap)
{
    const struct
    {
        int subwidth;
        int state;
        int drawnColumns; // columns of image 2 that land at the rectangle's left
    } cases[] = {
        {4, 3, 0},       {4, 100, 0},     {4, INT_MAX, 0},
        {4, -2, 0},      {4, INT_MIN, 0}, {8, 1, 4}, // source 8..15: only 8..11 exists
        {INT_MAX, 1, 0}, {-4, 1, 0},
    };
    // With subwidth 8 and state 1 the source runs from column 8 to 15 of the 12-wide bitmap, so
    // only columns 8 to 11, which are all of image 2, are drawn; huge, negative or out-of-range
    // states and subwidths must draw nothing.
    for (const auto& c : cases) {
        const auto skin = SkinFromXml(StripSkin("subwidth=\"" + std::to_string(c.subwidth) + "\""));
        TestCanvas canvas(30, 10, kBackground);
        skin->Draw(canvas.DC(), RECT{5, 3, 6, 4}, c.state);
        // The drawn area is three rows high, the strip's height; a zero-width rectangle means no
        // pixel may change.
        const RECT drawn{5, 3, 5 + c.drawnColumns, 6};
        EXPECT_TRUE(canvas.UntouchedOutside(drawn)) << c.subwidth << " state " << c.state;
        if (c.drawnColumns > 0) {
            EXPECT_EQ(canvas.Pixel(5, 3), kStripColors[2]);
        }
    }
}

TEST(ImageListSkin, MaskModeLeavesMaskColouredPixelsTransparent)
{
    const auto magentaMasked = SkinFromXml(StripSkin("subwidth=\"4\" mode=\"mask\""));
    TestCanvas canvas(20, 10, kBackground);
    magentaMasked->Draw(canvas.DC(), RECT{5, 3, 6, 4}, 1);
    // In mask mode the magenta pixel at (6, 4) keeps the background colour while the rest of image
    // 1 draws.
    ExpectStripImage(canvas, 5, 3, 1, kBackground);

    // Another mask colour: the whole blue image vanishes, the magenta pixel shows.
    const auto blueMasked =
        SkinFromXml(StripSkin("subwidth=\"4\" mode=\"mask\" maskcolor=\"1E1EC8\""));
    TestCanvas second(20, 10, kBackground);
    blueMasked->Draw(second.DC(), RECT{5, 3, 6, 4}, 2);
    // The mask colour 1E1EC8 is hex for RGB(30, 30, 200), image 2's colour, so only its magenta
    // pixel at (5 + 1, 3 + 1) remains.
    EXPECT_EQ(second.Pixel(6, 4), kMagenta);
    EXPECT_TRUE(second.UntouchedOutside(RECT{6, 4, 7, 5}));
}

TEST(ImageListSkin, StretchesToStretchXByStretchY)
{
    const auto skin = SkinFromXml(StripSkin("subwidth=\"4\" stretch-x=\"8\" stretch-y=\"6\""));
    TestCanvas canvas(30, 20, kBackground);
    // The 4 x 3 image is doubled to 8 x 6 at (5, 3), so source pixel (1, 1) covers destination
    // columns 7 and 8 and rows 5 and 6.
    skin->Draw(canvas.DC(), RECT{5, 3, 6, 4}, 1);
    EXPECT_EQ(canvas.Pixel(5, 3), kStripColors[1]);
    EXPECT_EQ(canvas.Pixel(12, 8), kStripColors[1]);
    EXPECT_EQ(canvas.Pixel(7, 5), kMagenta) << "source pixel (1, 1) doubled";
    EXPECT_EQ(canvas.Pixel(8, 6), kMagenta);
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{5, 3, 13, 9}));
    // Drawing also leaves the canvas in COLORONCOLOR stretch mode.
    EXPECT_EQ(::GetStretchBltMode(canvas.DC()), COLORONCOLOR);
}

TEST(ImageListSkin, SizeAndStateDependenceFollowTheAttributes)
{
    const std::string src = "src=\"" + std::to_string(IDB_TEST_STRIP) + "\" ";
    const struct
    {
        std::string element;
        SIZE size;
        bool ignoresState;
    } cases[] = {
        {"<imglst " + src + "/>", {12, 3}, true},
        {"<imglst " + src + "subwidth=\"4\"/>", {4, 3}, false},
        {"<imglst " + src + "subwidth=\"4\" stretch-x=\"9\" stretch-y=\"7\"/>", {9, 7}, false},
        {"<imglst " + src + "stretch-x=\"9\"/>", {12, 3}, true},
        {"<imglst src=\"105\" subwidth=\"25\"/>", {25, 0}, false}, // a bitmap the module lacks
        {"<imglst/>", {0, 0}, true},
    };
    // Without a subwidth the size is the whole bitmap, and stretch-x alone is ignored; with a
    // subwidth the width comes from it even when the bitmap is missing, and the height then falls
    // to 0. Only skins with a subwidth depend on the state.
    for (const auto& c : cases) {
        const auto skin = SkinFromXml(c.element);
        ASSERT_NE(skin, nullptr);
        const SIZE size = skin->GetSkinSize();
        EXPECT_EQ(size.cx, c.size.cx) << c.element;
        EXPECT_EQ(size.cy, c.size.cy) << c.element;
        EXPECT_EQ(skin->IgnoreState(), c.ignoresState) << c.element;
    }
}

TEST(ImageListSkin, WithoutItsBitmapNothingIsDrawn)
{
    // Resource 105 is not in the test module, so the bitmap stays empty and no state, not even the
    // whole image, draws anything.
    const auto skin = SkinFromXml("<imglst src=\"105\" subwidth=\"25\"/>");
    TestCanvas canvas(40, 10, kBackground);
    for (int state : {kVxWholeImage, 0, 1})
        skin->Draw(canvas.DC(), RECT{0, 0, 40, 10}, state);
    EXPECT_TRUE(canvas.Untouched());
}

// Straight alpha: each channel becomes (source * A + target * (255 - A)) / 255.
class AlphaBlend : public ::testing::Test
{
protected:
    static constexpr COLORREF kTarget = RGB(10, 120, 230);

    static BYTE Blend(int source, int target, int alpha)
    {
        // Integer division truncates: alpha 0x80 (128) with source red 255 over target 10 gives
        // (255 * 128 + 10 * 127) / 255 = 33910 / 255 = 132.
        return static_cast<BYTE>((source * alpha + target * (255 - alpha)) / 255);
    }

    // Two rows of three pixels, 0xAARRGGBB.
    const std::vector<DWORD> m_pixels = {
        0xFF102030, 0x80FF0000, 0x00FFFFFF, //
        0x4D00FF7F, 0xC0204060, 0x01FFFFFF,
    };

    COLORREF Expected(int x, int y) const
    {
        // Pixels are row-major, so (x, y) of the three-wide image is at y * 3 + x; alpha is the
        // top byte.
        const DWORD argb = m_pixels[y * 3 + x];
        const int alpha = argb >> 24;
        return RGB(Blend((argb >> 16) & 0xFF, GetRValue(kTarget), alpha),
                   Blend((argb >> 8) & 0xFF, GetGValue(kTarget), alpha),
                   Blend(argb & 0xFF, GetBValue(kTarget), alpha));
    }
};

TEST_F(AlphaBlend, BlendsEveryPixelOfA32BitDibSection)
{
    const auto bitmap = MakeArgbBitmap(3, 2, m_pixels);
    VxSkinBitmap image;
    image.bitmap = bitmap.get();
    image.mode = kVxDrawAlpha;
    TestCanvas canvas(10, 6, kTarget);
    // kVxWholeImage blends the full 3 x 2 bitmap with its top-left corner at (4, 2).
    EXPECT_TRUE(image.DrawSubImage(canvas.DC(), 4, 2, kVxWholeImage));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.Pixel(4 + x, 2 + y), Expected(x, y)) << x << ',' << y;
    }
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{4, 2, 7, 4}));
}

TEST_F(AlphaBlend, ADeviceDependentBitmapIsBlendedFromACopyOfItsPixels)
{
    const HDC screen = ::GetDC(nullptr);
    const GdiObject<HBITMAP> device(::CreateCompatibleBitmap(screen, 3, 2));
    ::ReleaseDC(nullptr, screen);
    BITMAP info{};
    ::GetObjectW(device.get(), sizeof(info), &info);
    // A device-dependent bitmap of another depth would lose the alpha byte when the pixels are
    // copied in, so the test only runs on a 32-bit display.
    if (info.bmBitsPixel != 32)
        GTEST_SKIP() << "the display is not 32 bits deep";
    const auto pixels = MakeArgbBitmap(3, 2, m_pixels);
    {
        // The block ends both selections before the bitmap is drawn, since a bitmap can be
        // selected into only one device context at a time.
        MemoryDC from;
        MemoryDC to;
        const SelectedObject selectFrom(from, pixels.get());
        const SelectedObject selectTo(to, device.get());
        ::BitBlt(to, 0, 0, 3, 2, from, 0, 0, SRCCOPY);
    }
    VxSkinBitmap image;
    image.bitmap = device.get();
    image.mode = kVxDrawAlpha;
    TestCanvas canvas(10, 6, kTarget);
    EXPECT_TRUE(image.DrawSubImage(canvas.DC(), 4, 2, kVxWholeImage));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.Pixel(4 + x, 2 + y), Expected(x, y)) << x << ',' << y;
    }
}

TEST_F(AlphaBlend, SubImagesAreCutToTheBitmap)
{
    const auto bitmap = MakeArgbBitmap(3, 2, m_pixels);
    VxSkinBitmap image;
    image.bitmap = bitmap.get();
    image.mode = kVxDrawAlpha;
    image.subwidth = 2;

    TestCanvas canvas(10, 6, kTarget);
    // Subwidth 2 and index 1 ask for columns 2 and 3 of a 3-wide bitmap; only column 2 is blended,
    // and the call still reports success.
    EXPECT_TRUE(image.DrawSubImage(canvas.DC(), 4, 2, 1)) << "columns 2 and 3: only 2 exists";
    EXPECT_EQ(canvas.Pixel(4, 2), Expected(2, 0));
    EXPECT_EQ(canvas.Pixel(4, 3), Expected(2, 1));
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{4, 2, 5, 4}));

    TestCanvas outside(10, 6, kTarget);
    // Index 2 starts at column 4, past the bitmap, and negative indexes fail too; neither draws
    // anything.
    EXPECT_FALSE(image.DrawSubImage(outside.DC(), 4, 2, 2));
    EXPECT_FALSE(image.DrawSubImage(outside.DC(), 4, 2, -7));
    EXPECT_TRUE(outside.Untouched());
}

TEST_F(AlphaBlend, StretchedOrPartDrawingAndOtherDepthsDrawNothing)
{
    const auto argb = MakeArgbBitmap(3, 2, m_pixels);
    VxSkinBitmap image;
    image.bitmap = argb.get();
    image.mode = kVxDrawAlpha;
    TestCanvas canvas(10, 6, kTarget);
    // In alpha mode neither partial blits nor stretching draw anything.
    image.BlitPart(canvas.DC(), 0, 0, 3, 2, 0, 0, kVxWholeImage);
    image.StretchPart(canvas.DC(), 0, 0, 6, 4, 0, 0, 3, 2, kVxWholeImage);
    EXPECT_TRUE(canvas.Untouched());

    BITMAPINFO info{};
    info.bmiHeader = {sizeof(info.bmiHeader), 3, 2, 1, 24, BI_RGB};
    void* bits = nullptr;
    const GdiObject<HBITMAP> rgb(
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(rgb);
    image.bitmap = rgb.get();
    // A 24-bit DIB has no alpha channel, so alpha mode refuses it and returns false.
    EXPECT_FALSE(image.DrawSubImage(canvas.DC(), 0, 0, kVxWholeImage));
    EXPECT_TRUE(canvas.Untouched());
}

} // namespace
