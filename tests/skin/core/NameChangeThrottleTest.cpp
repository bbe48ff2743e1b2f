#include "skin/core/VxNameChangeThrottle.h"

#include <gtest/gtest.h>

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

} // namespace
