#include "skin/core/VxBlitClip.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(BlitClip, KeepsOnlyThePartInsideTheSourceAndMovesTheTargetWithIt)
{
    const struct
    {
        VxBlitAxis axis;
        long long limit;
        bool drawn;
        VxBlitAxis clipped;
    } cases[] = {
        {{0, 4, 10, 4}, 12, true, {0, 4, 10, 4}},    // inside
        {{8, 8, 10, 8}, 12, true, {8, 4, 10, 4}},    // cut at the end
        {{-2, 4, 10, 4}, 12, true, {0, 2, 12, 2}},   // cut at the start
        {{-2, 16, 0, 16}, 12, true, {0, 12, 2, 12}}, // both
        {{12, 4, 10, 4}, 12, false, {}},             // past the end
        {{-4, 4, 10, 4}, 12, false, {}},             // before the start
        {{0, 0, 10, 4}, 12, false, {}},              // empty source
        {{0, 4, 10, -4}, 12, false, {}},             // inverted target
        {{0, 4, 10, 4}, 0, false, {}},               // empty bitmap
        {{0, 1, 10, 30}, 7, true, {0, 1, 10, 30}},   // one column stretched
        {{2, 4, 0, 8}, 4, true, {2, 2, 0, 4}},       // stretched and cut in proportion
        {{-1LL * INT_MAX * INT_MAX, INT_MAX, 0, INT_MAX}, 12, false, {}},
        {{0, 4, INT_MAX, 4}, 12, false, {}}, // the target would leave the int range
    };
    for (const auto& c : cases) {
        VxBlitAxis axis = c.axis;
        EXPECT_EQ(ClipBlitAxis(axis, c.limit), c.drawn)
            << c.axis.source << '+' << c.axis.sourceLength << " -> " << c.axis.target;
        if (c.drawn) {
            EXPECT_EQ(axis.source, c.clipped.source);
            EXPECT_EQ(axis.sourceLength, c.clipped.sourceLength);
            EXPECT_EQ(axis.target, c.clipped.target);
            EXPECT_EQ(axis.targetLength, c.clipped.targetLength);
        }
    }
}

} // namespace
