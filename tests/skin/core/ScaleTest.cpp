/*
 * Checks how VxScale turns logical lengths into device pixels at a given DPI, and which picture
 * factor it picks. It also checks how VxPosition parses a position string and resolves it against
 * a rectangle at a scale. The case tables show that 96 DPI, and 0, leave lengths unchanged, and
 * that results are clamped to kVxCoordinateLimit.
 */
#include "skin/core/VxPosition.h"
#include "skin/core/VxScale.h"

#include <gtest/gtest.h>

namespace {

TEST(Scale, LogicalLengthsRoundToTheNearestDevicePixelHalvesAwayFromZero)
{
    const struct
    {
        unsigned dpi;
        int logical;
        int device;
    } cases[] = {
        {96, 490, 490},
        {96, -7, -7},
        {120, 490, 613},
        {120, 310, 388},
        {120, 1, 1},
        {120, 2, 3},
        {120, -2, -3},
        {120, -11, -14},
        {144, 1, 2},
        {144, 145, 218},
        {144, -11, -17},
        {192, 310, 620},
        {192, -1, -2},
        {168, 3, 5},
        {0, 25, 25},
        {192, 0x07FFFFFF, kVxCoordinateLimit},
        {192, -0x07FFFFFF, -kVxCoordinateLimit},
    };
    // For example, 490 at 120 DPI is 490 * 1.25 = 612.5, which rounds to 613. Also, -11 at 144 DPI
    // is -16.5, which rounds away from zero to -17.
    for (const auto& c : cases)
        EXPECT_EQ(VxScale(c.dpi).Px(c.logical), c.device) << c.dpi << " " << c.logical;
}

TEST(Scale, PicturesComeFromTheSmallestFactorAtOrAboveTheScale)
{
    const struct
    {
        unsigned dpi;
        int factor;
    } cases[] = {{72, 1}, {96, 1}, {97, 2}, {120, 2}, {144, 2}, {192, 2}, {288, 2}};
    // Every DPI up to 96 gives factor 1. Every DPI above it gives 2, including 288, which is three
    // times the base.
    for (const auto& c : cases)
        EXPECT_EQ(VxScale(c.dpi).PictureFactor(), c.factor) << c.dpi;
}

TEST(Scale, PositionsAreLogicalAndResolveAtTheScale)
{
    VxPosition position;
    ASSERT_TRUE(position.Parse("80,20,-10,40"));
    const RECT inner = {5, 25, 495, 310};
    const VxScale scale(144);
    // At 144 DPI the scale is 1.5, so 80,20 becomes 120,30, and that offset is added to the inner
    // rectangle's top-left corner.
    const POINT corner = position.TopLeft(inner, scale);
    EXPECT_EQ(corner.x, 5 + 120);
    EXPECT_EQ(corner.y, 25 + 30);
    // The negative third value counts back from the right edge: 735 - 15 - 120 = 600 wide. The
    // positive fourth value is an absolute bottom at 60, so the height is 60 - 30 = 30.
    const SIZE span = position.Span(SIZE{735, 465}, scale);
    EXPECT_EQ(span.cx, 735 - 15 - 120);
    EXPECT_EQ(span.cy, 60 - 30);

    ASSERT_TRUE(position.Parse("|-50,|10"));
    // A leading '|' measures from the centre. At 192 DPI, x = 100 + (-50 * 2) = 0 and y = 50 + 10
    // * 2 = 70.
    const POINT centred = position.TopLeft(RECT{0, 0, 200, 100}, VxScale(192));
    EXPECT_EQ(centred.x, 100 - 100);
    EXPECT_EQ(centred.y, 50 + 20);
}

} // namespace
