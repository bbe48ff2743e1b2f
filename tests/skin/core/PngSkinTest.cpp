/*
 * Builds png skins from one-line XML over test PNG resources, draws them onto a TestCanvas filled
 * with kBackground, and compares the pixels with the strip's known colours, blending the
 * half-transparent pixel by hand. The cases cover which image a state picks, the whole picture
 * drawn when subwidth is 0, states and subwidths outside the picture, sources that fail to load, a
 * src changed after loading, and the pool decoding each picture once.
 */
#include "skin/core/VxPngPool.h"
#include "skin/core/VxSkinBase.h"

#include "tests/skin/core/TestCanvas.h"
#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The test PNG strip (IDR_TEST_PNG_STRIP): three 4 x 3 images, red, green and
// blue (250); pixel (2, 1) of each has alpha 128, pixel (3, 2) alpha 0.
constexpr COLORREF kImageColors[] = {RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250)};
// Every canvas starts in this colour, so a pixel still equal to it was not drawn; the alpha-0
// pixel must keep it and the alpha-128 pixel blends with it.
constexpr COLORREF kBackground = RGB(20, 40, 60);

// PngSkin(4), for example, parses a png element with the strip's id as src and subwidth "4", which
// gives one image per 4 columns.
std::unique_ptr<CVxSkinBase> PngSkin(int subwidth, int src = IDR_TEST_PNG_STRIP)
{
    return SkinFromXml("<png name=\"p\" src=\"" + std::to_string(src) + "\" subwidth=\"" +
                       std::to_string(subwidth) + "\"/>");
}

COLORREF HalfOver(COLORREF color, COLORREF background)
{
    // Weights 128/255 and 127/255 with truncation: red 250 over the background's 20 gives 34540 /
    // 255 = 135, so the red image's half pixel expects RGB(135, 19, 29).
    const auto half = [](int a, int b) { return (a * 128 + b * 127) / 255; };
    return RGB(half(GetRValue(color), GetRValue(background)),
               half(GetGValue(color), GetGValue(background)),
               half(GetBValue(color), GetBValue(background)));
}

// Checks 3 rows of `columns` columns at (x, y), then that nothing outside them changed; with fewer
// than 4 columns the alpha-0 pixel in column 3 is not checked.
void ExpectPngImage(const TestCanvas& canvas, int x, int y, int image, int columns = 4)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < columns; ++column) {
            COLORREF expected = kImageColors[image];
            if (column == 2 && row == 1)
                expected = HalfOver(expected, kBackground);
            if (column == 3 && row == 2)
                expected = kBackground;
            EXPECT_LE(ColorDistance(canvas.Pixel(x + column, y + row), expected), 2)
                << "image " << image << " at " << column << ',' << row;
        }
    }
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{x, y, x + columns, y + 3}));
}

TEST(PngSkin, TheStateChoosesTheImageDrawnWithItsAlpha)
{
    const auto skin = PngSkin(4);
    for (int image = 0; image < 3; ++image) {
        TestCanvas canvas(30, 10, kBackground);
        // The 1 x 1 target is smaller than the image, yet the whole 4 x 3 image appears at its
        // top-left, so the skin draws at its own size instead of stretching.
        skin->Draw(canvas.DC(), RECT{10, 4, 11, 5}, image);
        ExpectPngImage(canvas, 10, 4, image);
    }
    EXPECT_EQ(skin->GetSkinSize().cx, 4);
    EXPECT_EQ(skin->GetSkinSize().cy, 3);
    EXPECT_FALSE(skin->IgnoreState());
}

TEST(PngSkin, WithoutSubwidthTheWholePictureIsDrawn)
{
    const auto skin = PngSkin(0);
    TestCanvas canvas(30, 10, kBackground);
    // With subwidth 0 the state 5 is ignored and the full 12-pixel strip is drawn, image i
    // starting at x = 10 + 4i.
    skin->Draw(canvas.DC(), RECT{10, 4, 11, 5}, 5);
    for (int image = 0; image < 3; ++image)
        EXPECT_LE(ColorDistance(canvas.Pixel(10 + 4 * image, 4), kImageColors[image]), 2);
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{10, 4, 22, 7}));
    EXPECT_EQ(skin->GetSkinSize().cx, 12);
    EXPECT_TRUE(skin->IgnoreState());
}

TEST(PngSkin, OnlyThePartOfAnImageInsideThePictureIsDrawn)
{
    // Subwidth 8 with state 1 selects columns 8 to 15 of the 12-wide strip; only 8 to 11 exist,
    // which are all of image 2. States past the last image, the whole-image state with a subwidth,
    // and a huge or negative subwidth draw nothing.
    const struct
    {
        int subwidth;
        int state;
        int columns; // columns of image 2 that are drawn
    } cases[] = {
        {4, kVxWholeImage, 0}, {4, 3, 0},  {4, INT_MAX, 0}, {4, INT_MIN, 0}, {8, 1, 4},
        {INT_MAX, 1, 0},       {-4, 1, 0},
    };
    for (const auto& c : cases) {
        const auto skin = PngSkin(c.subwidth);
        TestCanvas canvas(30, 10, kBackground);
        skin->Draw(canvas.DC(), RECT{10, 4, 11, 5}, c.state);
        if (c.columns > 0) {
            ExpectPngImage(canvas, 10, 4, 2, c.columns);
        } else {
            EXPECT_TRUE(canvas.Untouched()) << c.subwidth << " state " << c.state;
        }
    }
}

TEST(PngSkin, APictureThatIsMissingOrBrokenLeavesTheSkinWithoutImage)
{
    for (int src : {IDR_TEST_PNG_BROKEN, 4321, 0}) {
        const auto skin = PngSkin(31, src);
        TestCanvas canvas(30, 10, kBackground);
        skin->Draw(canvas.DC(), RECT{0, 0, 30, 10}, 0);
        EXPECT_TRUE(canvas.Untouched()) << src;
        EXPECT_EQ(skin->GetSkinSize().cx, 0) << src;
        EXPECT_EQ(skin->GetSkinSize().cy, 0) << src;
    }
    EXPECT_EQ(VxPngPool::Instance().Get(IDR_TEST_PNG_BROKEN), nullptr);
}

TEST(PngSkin, ThePictureIsTakenWhenTheSkinLoadsNotWhenSrcChanges)
{
    auto skin = PngSkin(4);
    // The call succeeds, but the strip decoded at load stays, so state 1 still draws the green
    // image.
    EXPECT_EQ(skin->SetAttribute("src", "4321", false), S_OK);
    TestCanvas canvas(30, 10, kBackground);
    skin->Draw(canvas.DC(), RECT{10, 4, 11, 5}, 1);
    ExpectPngImage(canvas, 10, 4, 1);
}

TEST(PngPool, DecodesEachPictureOnce)
{
    Gdiplus::GpImage* first = VxPngPool::Instance().Get(IDR_TEST_PNG_STRIP);
    ASSERT_NE(first, nullptr);
    // The same pointer on a second call shows the pool keeps the decoded picture.
    EXPECT_EQ(VxPngPool::Instance().Get(IDR_TEST_PNG_STRIP), first);
}

} // namespace
