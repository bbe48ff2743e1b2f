#include "skin/core/VxPosition.h"

#include "tests/skin/core/RectCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Places a parsed position the way a dialog-type container and the element's
// placement do for an element whose content measures `measured`: top-left from
// the first two items, size from the four-item span or from the content.
RECT Place(const VxPosition& position, const RECT& inner, SIZE measured, DWORD flags = 0,
           SIZE fixed = {})
{
    const SIZE offered = {VxRectWidth(inner), VxRectHeight(inner)};
    const SIZE size = position.count == 4 ? position.Span(offered) : measured;
    return VxPlaceRect(position.TopLeft(inner), offered, size, flags, fixed);
}

struct PlacementCase
{
    const char* pos;
    RECT inner;
    int count;
    RECT placed; // for content that measures 30 x 12
};

class PositionPlacement : public testing::TestWithParam<PlacementCase>
{};

TEST_P(PositionPlacement, ParsesAndPlaces)
{
    const PlacementCase& c = GetParam();
    VxPosition position;
    ASSERT_TRUE(position.Parse(c.pos));
    EXPECT_EQ(position.count, c.count);
    EXPECT_EQ(Place(position, c.inner, {30, 12}), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionPlacement,
    testing::Values(
        // Top-left corner only: the size comes from the content.
        PlacementCase{"5,5", {10, 10, 450, 200}, 2, {15, 15, 45, 27}},
        PlacementCase{"-66,0", {10, 10, 450, 200}, 2, {384, 10, 414, 22}},
        // An image button 42 pixels from the right edge of a 490-wide area.
        PlacementCase{"-42,0", {0, 0, 490, 25}, 2, {448, 0, 478, 12}},
        // Both corners: the content size does not count.
        PlacementCase{"80,20,-0,40", {10, 10, 450, 200}, 4, {90, 30, 450, 50}},
        PlacementCase{"0,0,-0,-0", {10, 10, 450, 200}, 4, {10, 10, 450, 200}},
        PlacementCase{"|10,|-10,|20,|0", {0, 0, 200, 100}, 4, {110, 40, 120, 50}},
        PlacementCase{"-100,10,-20,35", {0, 0, 200, 100}, 4, {100, 10, 180, 35}},
        PlacementCase{"|-50,10", {0, 0, 200, 100}, 2, {50, 10, 80, 22}},
        // Halving an odd extent truncates toward zero, also for negative extents.
        PlacementCase{"|0,|0", {0, 0, 201, 101}, 2, {100, 50, 130, 62}},
        PlacementCase{"|0,|0", {0, 0, -201, -101}, 2, {-100, -50, -70, -38}},
        // The main layout's separator: the far edge lies one pixel above the near one.
        PlacementCase{"0,-46,-0,-47", {0, 0, 490, 310}, 4, {0, 264, 490, 263}},
        // One or three items are dropped: the inner rectangle's top-left.
        PlacementCase{"7", {10, 10, 450, 200}, 0, {10, 10, 40, 22}},
        PlacementCase{"1,2,3", {10, 10, 450, 200}, 0, {10, 10, 40, 22}},
        // Of more than four items the first four count.
        PlacementCase{"1,2,3,4,5,6", {0, 0, 100, 100}, 4, {1, 2, 3, 4}},
        // Empty items read 0; digits stop at the first other character.
        PlacementCase{",", {10, 10, 450, 200}, 2, {10, 10, 40, 22}},
        PlacementCase{"12px,x3", {0, 0, 100, 100}, 2, {12, 0, 42, 12}},
        // Blanks are not skipped: " 5" has no leading digit.
        PlacementCase{" 5,5", {0, 0, 100, 100}, 2, {0, 5, 30, 17}}));

struct ItemCase
{
    const char* text;
    bool centre;
    bool farEdge;
    int value;
};

class PositionItem : public testing::TestWithParam<ItemCase>
{};

TEST_P(PositionItem, ReadsFlagsAndValue)
{
    const ItemCase& c = GetParam();
    VxPosition position;
    ASSERT_TRUE(position.Parse((std::string(c.text) + ",0").c_str()));
    ASSERT_EQ(position.count, 2);
    EXPECT_EQ(position.items[0].centre, c.centre);
    EXPECT_EQ(position.items[0].farEdge, c.farEdge);
    EXPECT_EQ(position.items[0].value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionItem,
    testing::Values(ItemCase{"5", false, false, 5}, ItemCase{"-0", false, true, 0},
                    ItemCase{"|10", true, false, 10}, ItemCase{"|-10", true, true, 10},
                    // The '|' comes first or not at all.
                    ItemCase{"-|5", false, true, 0},
                    // After the flags a sign belongs to the number.
                    ItemCase{"--5", false, true, -5}, ItemCase{"|--5", true, true, -5},
                    ItemCase{"+5", false, false, 5}, ItemCase{"", false, false, 0},
                    // Huge numbers saturate instead of wrapping.
                    ItemCase{"99999999999999999999", false, false, 2147483647},
                    ItemCase{"-4294967296", false, true, 2147483647},
                    ItemCase{"--99999999999", false, true, -2147483647 - 1}));

TEST(Position, EmptyTextKeepsTheEarlierPosition)
{
    VxPosition position;
    ASSERT_TRUE(position.Parse("1,2,3,4"));
    EXPECT_FALSE(position.Parse(""));
    EXPECT_FALSE(position.Parse(nullptr));
    EXPECT_EQ(position.count, 4);
    EXPECT_EQ(position.items[3].value, 4);

    // A dropped text replaces it all the same.
    EXPECT_TRUE(position.Parse("1,2,3"));
    EXPECT_EQ(position.count, 0);
}

TEST(Position, HugeNumbersStayWithinTheCoordinateRange)
{
    VxPosition position;
    ASSERT_TRUE(position.Parse("2147483647,-2147483647,|-2147483647,|2147483647"));
    const RECT inner = {-kVxCoordinateLimit, -kVxCoordinateLimit, kVxCoordinateLimit,
                        kVxCoordinateLimit};
    const RECT placed = Place(position, inner, {0x7FFFFFFF, 0x7FFFFFFF});
    EXPECT_EQ(placed, (RECT{kVxCoordinateLimit, -kVxCoordinateLimit, 0, 0}));

    ASSERT_TRUE(position.Parse("-2147483647,2147483647"));
    const RECT full = Place(position, inner, {0x7FFFFFFF, -0x7FFFFFFF},
                            kVxWidthFull | kVxHeightFixed, {0, 0x7FFFFFFF});
    EXPECT_EQ(full, (RECT{-kVxCoordinateLimit, kVxCoordinateLimit, 0, kVxCoordinateLimit}));
}

struct ModeCase
{
    DWORD flags;
    SIZE fixed;
    RECT placed;
};

class PositionModes : public testing::TestWithParam<ModeCase>
{};

// An element at (20, 30), offered 100 x 50, whose content measures 40 x 12.
TEST_P(PositionModes, SizeFollowsTheWidthAndHeightModes)
{
    const ModeCase& c = GetParam();
    EXPECT_EQ(VxPlaceRect({20, 30}, {100, 50}, {40, 12}, c.flags, c.fixed), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionModes,
    testing::Values(ModeCase{kVxWidthAuto | kVxHeightAuto, {}, {20, 30, 60, 42}},
                    ModeCase{kVxWidthFull | kVxHeightFull, {}, {20, 30, 120, 80}},
                    ModeCase{kVxWidthFixed | kVxHeightAuto, {7, 0}, {20, 30, 27, 42}},
                    ModeCase{kVxWidthAuto | kVxHeightFixed, {0, 9}, {20, 30, 60, 39}},
                    // Full never makes a rectangle narrower than nothing.
                    ModeCase{kVxWidthFull | kVxHeightFull | kVxFloat, {}, {20, 30, 120, 80}},
                    ModeCase{0, {}, {20, 30, 60, 42}}));

TEST(Position, FullSizeNeverInvertsTheRectangle)
{
    EXPECT_EQ(VxPlaceRect({20, 30}, {-100, -50}, {40, 12}, kVxWidthFull | kVxHeightFull, {}),
              (RECT{20, 30, 20, 30}));
}

} // namespace
