#include "skin/core/VxSkinImgHorzExtend.h"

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
