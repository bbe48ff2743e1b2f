/*
 * Checks DescribeClockCorrection against a table of offsets in seconds: positive offsets read 慢了,
 * negative ones 快了, anything under 0.5 s either way reads 不到 0.5 秒, and NaN gives an empty text.
 */
#include "dialogs/ClockCorrection.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ClockCorrection, LargestUnitAndTheNextRoundedToTheSmaller)
{
    // Only the largest unit and the next are shown, the remainder rounded: 2 h 29 s rounds its 29
    // s to 0 minutes and reads 2 小时, while 2 h 31 s reads 2 小时 1 分钟.
    const struct
    {
        double seconds;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"本机时间误差不到 0.5 秒"},
        {0.2, L"本机时间误差不到 0.5 秒"},
        {-0.49, L"本机时间误差不到 0.5 秒"},
        {0.5, L"本机时间慢了 0.5 秒"},
        {-1.2, L"本机时间快了 1.2 秒"},
        {1.26, L"本机时间慢了 1.3 秒"},
        {59.94, L"本机时间慢了 59.9 秒"},
        {59.96, L"本机时间慢了 1 分钟"},
        {-125.4, L"本机时间快了 2 分钟 5 秒"},
        {3599.6, L"本机时间慢了 1 小时"},
        {2 * 3600.0 + 29.0, L"本机时间慢了 2 小时"},
        {2 * 3600.0 + 31.0, L"本机时间慢了 2 小时 1 分钟"},
        {3 * 86400.0, L"本机时间慢了 3 天"},
        {3 * 86400.0 + 2 * 3600.0 + 1000.0, L"本机时间慢了 3 天 2 小时"},
        {-(86400.0 - 1200.0), L"本机时间快了 23 小时 40 分钟"},
        {-(86400.0 - 20.0), L"本机时间快了 1 天"},
        // The whole span of the wire's seconds, 136 years.
        {4294967296.0, L"本机时间慢了 49710 天 6 小时"},
        {std::numeric_limits<double>::quiet_NaN(), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeClockCorrection(c.seconds), c.text) << c.seconds;
}

} // namespace
