#include "skin/core/GdiHandles.h"
#include "skin/core/VxBmpPool.h"
#include "skin/core/VxGdiPlus.h"
#include "skin/core/VxPngPool.h"
#include "skin/core/VxSkinBase.h"

#include "tests/skin/core/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBackground = RGB(20, 40, 60);

// Pixels that differ between two canvases inside 'area'.
int Differences(const TestCanvas& a, const TestCanvas& b, const RECT& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y);
    return count;
}

// The program's close button strip (PNG 502, three 31 x 17 images) at 200 %
// is its twice-as-large picture copied pixel for pixel, not the small one
// blown up; at 150 % the small image's 31 x 17 become 47 x 26 pixels.
TEST(ScaledPictures, APngSkinDrawsTheLargerPictureAtAndAboveItsScale)
{
    const auto skin = SkinFromXml("<png name=\"closebtn\" src=\"502\" subwidth=\"31\"/>");
    Gdiplus::GpImage* larger = VxPngPool::Instance().Get(502, 2);
    ASSERT_NE(larger, nullptr) << "no picture X2_502";

    TestCanvas drawn(80, 40, kBackground);
    skin->Draw(drawn.DC(), RECT{3, 2, 4, 3}, 1, VxScale(192));
    TestCanvas expected(80, 40, kBackground);
    VxGdiPlus::Instance().DrawImage(expected.DC(), larger, 3, 2, 62, 34, 62, 0, 62, 34);
    EXPECT_TRUE(drawn.UntouchedOutside(RECT{3, 2, 65, 36}));
    EXPECT_EQ(Differences(drawn, expected, RECT{0, 0, 80, 40}), 0);

    TestCanvas smaller(80, 40, kBackground);
    skin->Draw(smaller.DC(), RECT{0, 0, 1, 1}, 1, VxScale(144));
    EXPECT_TRUE(smaller.UntouchedOutside(RECT{0, 0, 47, 26}));
    EXPECT_FALSE(smaller.UntouchedOutside(RECT{0, 0, 46, 25})) << "the last row or column is empty";
}

// The window frame (bitmap 106, cut at column 3 and row 14) at 200 %: its
// corners are the larger picture's corners pixel for pixel, and only the
// edges between them stretch.
TEST(ScaledPictures, AFrameKeepsItsCornersSharpAtTwiceTheSize)
{
    const auto skin =
        SkinFromXml("<imgframe name=\"f\" src=\"106\" top=\"14\" left=\"3\" crbg=\"DEEFFF\"/>");
    const HBITMAP larger = VxBmpPool::Instance().Get(106, 2);
    ASSERT_NE(larger, nullptr) << "no bitmap X2_106";
    BITMAP size = {};
    ::GetObjectW(larger, sizeof(size), &size);
    ASSERT_EQ(size.bmWidth, 14);
    ASSERT_EQ(size.bmHeight, 58);

    TestCanvas drawn(100, 90, kBackground);
    skin->Draw(drawn.DC(), RECT{0, 0, 100, 90}, 0, VxScale(192));
    const MemoryDC picture;
    const SelectedObject selected(picture, larger);
    const struct
    {
        int x, y;   // in the canvas
        int px, py; // in the picture
        int width, height;
    } corners[] = {
        {0, 0, 0, 0, 6, 28},    // top left
        {94, 0, 8, 0, 6, 28},   // top right
        {0, 62, 0, 30, 6, 28},  // bottom left
        {94, 62, 8, 30, 6, 28}, // bottom right
    };
    for (const auto& corner : corners)
        for (int y = 0; y < corner.height; ++y)
            for (int x = 0; x < corner.width; ++x)
                ASSERT_EQ(drawn.Pixel(corner.x + x, corner.y + y),
                          ::GetPixel(picture, corner.px + x, corner.py + y))
                    << "corner at " << corner.x << "," << corner.y << " pixel " << x << "," << y;
    // The top edge repeats the picture's middle column; the centre is crbg.
    for (int y = 0; y < 28; ++y)
        EXPECT_EQ(drawn.Pixel(50, y), ::GetPixel(picture, 6, y)) << y;
    EXPECT_EQ(drawn.Pixel(50, 45), RGB(0xDE, 0xEF, 0xFF));
}

} // namespace
