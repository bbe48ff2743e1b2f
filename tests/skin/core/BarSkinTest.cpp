#include "skin/core/VxSkinImgHorzExtend.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxBmpPool.h"

#include "tests/skin/core/TestCanvas.h"
#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test bar (IDB_TEST_BAR) is four 7 x 3 images cut at left 3: red is 10 +
// the image's index, green 50, 100 or 150 for the left part, the stretched
// column and the right part, blue the row.
COLORREF BarPixel(int image, int part, int row)
{
    return RGB(10 + image, 50 * (part + 1), row);
}

constexpr COLORREF kBackground = RGB(255, 255, 255);

std::unique_ptr<CVxSkinBase> BarSkin(const std::string& attributes)
{
    return SkinFromXml("<imghorzex name=\"bar\" src=\"" + std::to_string(IDB_TEST_BAR) + "\" " +
                       attributes + "/>");
}

// Expects the bar from x to x + width (exclusive) at y with image 'image'.
void ExpectBar(const TestCanvas& canvas, int x, int y, int width, int image)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < width; ++column) {
            const int part = column < 3 ? 0 : column >= width - 3 ? 2 : 1;
            ASSERT_EQ(canvas.Pixel(x + column, y + row), BarPixel(image, part, row))
                << "column " << column << " row " << row << " image " << image;
        }
    }
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{x, y, x + width, y + 3}));
}

TEST(BarSkin, TheStateBitsChooseTheImage)
{
    const auto skin = BarSkin("subwidth=\"7\" left=\"3\"");
    const struct
    {
        int state;
        int image;
    } cases[] = {
        {0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 2}, {0x10, 3}, {0x13, 3}, {0x04, 0}, {-1, 0},
    };
    for (const auto& c : cases) {
        TestCanvas canvas(60, 20, kBackground);
        skin->Draw(canvas.DC(), RECT{5, 2, 45, 20}, c.state);
        ExpectBar(canvas, 5, 2, 40, c.image);
    }
    EXPECT_EQ(CVxSkinImgHorzExtend::ImageIndexForState(-1), -1);
    EXPECT_EQ(CVxSkinImgHorzExtend::ImageIndexForState(0x11), 3);
}

TEST(BarSkin, ARectangleNarrowerThanTheBitmapIsWidenedToIt)
{
    const auto skin = BarSkin("subwidth=\"7\" left=\"3\"");
    TestCanvas canvas(60, 20, kBackground);
    skin->Draw(canvas.DC(), RECT{5, 2, 15, 4}, 1);
    ExpectBar(canvas, 5, 2, 28, 1);
}

TEST(BarSkin, WithoutSubwidthTheWholeBitmapIsOneImage)
{
    const auto skin = BarSkin("left=\"3\"");
    TestCanvas canvas(80, 20, kBackground);
    skin->Draw(canvas.DC(), RECT{0, 0, 70, 10}, 0);
    // Left part: columns 0-2 of image 0; right part: the bitmap's last 24 columns.
    EXPECT_EQ(canvas.Pixel(2, 0), BarPixel(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 0), BarPixel(0, 1, 0)) << "the stretched column x = 3";
    EXPECT_EQ(canvas.Pixel(45, 1), BarPixel(0, 1, 1));
    EXPECT_EQ(canvas.Pixel(46, 2), BarPixel(0, 2, 2)) << "image 0's right part";
    EXPECT_EQ(canvas.Pixel(69, 0), BarPixel(3, 2, 0)) << "image 3's right part";
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{0, 0, 70, 3}));
}

TEST(BarSkin, SizeIsTheBitmapsHeightAndMissingBitmapsDrawNothing)
{
    const auto skin = BarSkin("subwidth=\"7\" left=\"3\"");
    EXPECT_EQ(skin->GetSkinSize().cx, 0);
    EXPECT_EQ(skin->GetSkinSize().cy, 3);
    EXPECT_FALSE(skin->IgnoreState());

    const auto missing = SkinFromXml("<imghorzex src=\"113\" mode=\"mask\" left=\"3\"/>");
    TestCanvas canvas(40, 10, kBackground);
    missing->Draw(canvas.DC(), RECT{0, 0, 40, 10}, 0);
    EXPECT_TRUE(canvas.Untouched());
    EXPECT_EQ(missing->GetSkinSize().cy, 0);
}

TEST(BarSkin, AbsurdNumbersDrawOnlyTheBarsRowsRightOfTheRectanglesLeft)
{
    const char* const attributes[] = {
        "subwidth=\"2147483647\" left=\"3\"",  "subwidth=\"-7\" left=\"3\"",
        "subwidth=\"7\" left=\"-2147483648\"", "subwidth=\"7\" left=\"2147483647\"",
        "subwidth=\"1\" left=\"0\"",
    };
    for (const char* attribute : attributes) {
        const auto skin = BarSkin(attribute);
        for (int state : {0, 1, 2, 0x10, -1, 0x7FFFFFFF}) {
            TestCanvas canvas(80, 10, kBackground);
            skin->Draw(canvas.DC(), RECT{10, 2, 20, 8}, state);
            EXPECT_TRUE(canvas.UntouchedOutside(RECT{10, 2, 80, 5})) << attribute;
        }
    }
}

// At another scale each part of the strip's image takes its scaled size (the
// 3-pixel ends and the 3 rows of the test bar, which has no larger picture,
// become 6 at 200 % and 5 at 150 %, rounded up from 4.5), the middle column
// still fills what lies between them, and the bar is at least as wide as the
// scaled bitmap. The colours of a part stay its own; the row colour, blended
// between rows by the filter, is not looked at.
TEST(BarSkin, EachPartTakesItsScaledSize)
{
    const auto skin = BarSkin("subwidth=\"7\" left=\"3\"");
    const struct
    {
        unsigned dpi;
        int end;  // width of either end
        int rows; // height of the bar
        RECT rect;
        int width; // of the bar drawn
    } cases[] = {
        {192, 6, 6, {5, 2, 65, 4}, 60},
        {192, 6, 6, {5, 2, 15, 4}, 56},
        {144, 5, 5, {5, 2, 65, 4}, 60},
        {144, 5, 5, {5, 2, 15, 4}, 42},
    };
    for (const auto& c : cases) {
        for (const int state : {0x00, 0x01, 0x10}) {
            SCOPED_TRACE(testing::Message()
                         << c.dpi << " DPI, width " << c.width << ", state " << state);
            const int image = CVxSkinImgHorzExtend::ImageIndexForState(state);
            TestCanvas canvas(90, 20, kBackground);
            skin->Draw(canvas.DC(), c.rect, state, VxScale(c.dpi));
            for (int row = 0; row < c.rows; ++row) {
                for (int column = 0; column < c.width; ++column) {
                    const int part = column < c.end ? 0 : column >= c.width - c.end ? 2 : 1;
                    const COLORREF pixel = canvas.Pixel(c.rect.left + column, c.rect.top + row);
                    ASSERT_EQ(GetRValue(pixel), 10 + image) << column << ',' << row;
                    ASSERT_EQ(GetGValue(pixel), 50 * (part + 1)) << column << ',' << row;
                }
            }
            const RECT bar = {c.rect.left, c.rect.top, c.rect.left + c.width, c.rect.top + c.rows};
            EXPECT_TRUE(canvas.UntouchedOutside(bar));
        }
    }
}

// The program's trough (bitmap 108, 9 x 18, masked, cut at column 3) at 200 %
// is its twice-as-large picture: both ends pixel for pixel, the mask colour
// left transparent, the middle column repeated.
TEST(BarSkin, AtTwiceTheSizeTheEndsAreTheLargerPictures)
{
    const auto skin =
        SkinFromXml("<imghorzex name=\"trough\" src=\"108\" mode=\"mask\" left=\"3\"/>");
    TestCanvas canvas(120, 40, kBackground);
    skin->Draw(canvas.DC(), RECT{0, 2, 100, 3}, 0, VxScale(192));

    // (The picture is selected for reading only after the skin drew from it.)
    const HBITMAP larger = VxBmpPool::Instance().Get(108, 2);
    ASSERT_NE(larger, nullptr) << "no bitmap X2_108";
    const MemoryDC picture;
    const SelectedObject selected(picture, larger);
    const COLORREF mask = RGB(0xFF, 0x00, 0xFF);
    const auto expect = [&](COLORREF pictured) {
        return pictured == mask ? kBackground : pictured;
    };
    int transparent = 0;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(canvas.Pixel(x, 2 + y), expect(::GetPixel(picture, x, y))) << x << ',' << y;
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(canvas.Pixel(90 + x, 2 + y), expect(::GetPixel(picture, 8 + x, y)))
                << 90 + x << ',' << y;
        for (const int x : {6, 50, 89})
            ASSERT_EQ(canvas.Pixel(x, 2 + y), expect(::GetPixel(picture, 6, y))) << x << ',' << y;
        transparent += canvas.Pixel(0, 2 + y) == kBackground;
    }
    EXPECT_GT(transparent, 0) << "the corners are cut out";
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{0, 2, 100, 38}));
}

TEST(BarSkin, TheMostNegativeSubwidthDrawsAsTheCoordinateLimit)
{
    // INT_MIN cannot be negated or have anything subtracted from it: it
    // saturates to the layout's limit like every other coordinate.
    const struct
    {
        const char* extreme;
        const char* saturated;
    } cases[] = {
        {"subwidth=\"-2147483648\" left=\"3\"", "subwidth=\"-134217727\" left=\"3\""},
        {"subwidth=\"-2147483648\" left=\"2147483647\"", "subwidth=\"-134217727\" left=\"0\""},
        {"subwidth=\"-2147483648\" left=\"-2147483648\"", "subwidth=\"-134217727\" left=\"0\""},
    };
    for (const auto& c : cases) {
        for (const RECT rect : {RECT{10, 2, 20, 8}, RECT{0, 0, 80, 10}, RECT{70, 0, 60, 10}}) {
            TestCanvas extreme(80, 10, kBackground);
            BarSkin(c.extreme)->Draw(extreme.DC(), rect, 0);
            TestCanvas saturated(80, 10, kBackground);
            BarSkin(c.saturated)->Draw(saturated.DC(), rect, 0);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 80; ++x)
                    ASSERT_EQ(extreme.Pixel(x, y), saturated.Pixel(x, y))
                        << c.extreme << " at " << x << ',' << y << " in " << rect.left << ','
                        << rect.right;
        }
    }
}

} // namespace
