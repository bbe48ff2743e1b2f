#include "skin/core/VxNameChangeThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NameChangeThrottle, AnnouncesEachElementAtMostOncePerTenSecondsAcrossTheTickWrap)
{
    struct Step
    {
        VxElementHandle element;
        DWORD now;
        bool announced;
    } const steps[] = {
        {1, 1000, true},        // the first change of an element
        {1, 2000, false},       // a clock a second later
        {1, 10999, false},      // just inside the interval
        {1, 11000, true},       // ten seconds after the last announcement
        {2, 11500, true},       // another element has its own interval
        {1, 20999, false},      // counted from the last announcement
        {3, 0xFFFFF000, true},  // shortly before the tick count wraps
        {3, 0x00001000, false}, // 8.2 s later, after the wrap
        {3, 0x00002000, true},  // 12.3 s later
    };
    VxNameChangeThrottle throttle;
    for (const Step& step : steps)
        EXPECT_EQ(throttle.Allow(step.element, step.now), step.announced)
            << "element " << step.element << " at " << step.now;
}

TEST(NameChangeThrottle, ForgottenEntriesStillHoldBackRecentChanges)
{
    // Many elements announced once: old entries are dropped, recent ones kept.
    VxNameChangeThrottle throttle;
    for (VxElementHandle element = 1; element <= 100; ++element)
        ASSERT_TRUE(throttle.Allow(element, 1000));
    for (VxElementHandle element = 101; element <= 200; ++element)
        ASSERT_TRUE(throttle.Allow(element, 20000));
    EXPECT_FALSE(throttle.Allow(150, 25000));
    EXPECT_TRUE(throttle.Allow(50, 25000));
}

TEST(NameChangeThrottle, TheLastChangeHeldBackFallsDueWhenTheIntervalEnds)
{
    VxNameChangeThrottle throttle;
    EXPECT_EQ(throttle.NextDue(0), INFINITE);
    ASSERT_TRUE(throttle.Allow(1, 1000));
    EXPECT_EQ(throttle.NextDue(1000), INFINITE) << "nothing held back yet";
    EXPECT_FALSE(throttle.Allow(1, 2000));
    EXPECT_FALSE(throttle.Allow(1, 3000));
    ASSERT_TRUE(throttle.Allow(2, 4000));
    EXPECT_FALSE(throttle.Allow(2, 5000));

    struct Step
    {
        DWORD now;
        DWORD nextDue;
        std::vector<VxElementHandle> due;
    } const steps[] = {
        {4000, 7000, {}},  // element 1 is due at 11000
        {10999, 1, {}},    // one millisecond early
        {11000, 0, {1}},   // element 1's latest change, once
        {11000, 3000, {}}, // taken: element 2 is next, at 14000
        {14500, 0, {2}},   // a late timer still announces it
        {14500, INFINITE, {}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(throttle.NextDue(step.now), step.nextDue) << step.now;
        EXPECT_EQ(throttle.TakeDue(step.now), step.due) << step.now;
    }
    // The announcement counts: the next change waits for a full interval.
    EXPECT_FALSE(throttle.Allow(1, 12000));
    EXPECT_TRUE(throttle.Allow(1, 21000));
    EXPECT_EQ(throttle.NextDue(21000), INFINITE) << "announced at once, nothing held";
}

TEST(NameChangeThrottle, AChangeHeldAcrossTheTickWrapFallsDueOnTime)
{
    VxNameChangeThrottle throttle;
    ASSERT_TRUE(throttle.Allow(7, 0xFFFFF000));
    EXPECT_FALSE(throttle.Allow(7, 0xFFFFFF00));
    EXPECT_EQ(throttle.NextDue(0x00000100), 10000u - 0x1100u);
    EXPECT_TRUE(throttle.TakeDue(0x00000100).empty());
    EXPECT_EQ(throttle.TakeDue(0x00001800), std::vector<VxElementHandle>{7});
}

} // namespace
