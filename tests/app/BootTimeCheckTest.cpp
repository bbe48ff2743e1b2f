/*
 * Checks that IsClockErrorAboveThreshold raises the reminder only when the server and local
 * FILETIMEs differ by more than kClockErrorThreshold in either direction.
 */
#include "app/BootTimeCheck.h"

#include <gtest/gtest.h>

namespace {

FILETIME FileTime(ULONGLONG value)
{
    // The static_cast to DWORD keeps the low 32 bits, and the shift supplies the high word.
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

TEST(ClockError, OnlyMoreThanThreeDaysEitherWayRaisesTheReminder)
{
    const ULONGLONG now = 134000000000000000ULL; // a date in 2025
    // 86400 seconds times 10,000,000 units of 100 ns per second.
    const ULONGLONG day = 864000000000ULL;
    EXPECT_EQ(kClockErrorThreshold, 3 * day);
    const struct
    {
        const char* name;
        ULONGLONG server;
        ULONGLONG local;
        bool reminder;
    } cases[] = {
        {"no error", now, now, false},
        {"exactly 72 h fast", now, now + kClockErrorThreshold, false},
        {"exactly 72 h slow", now + kClockErrorThreshold, now, false},
        {"one unit more fast", now, now + kClockErrorThreshold + 1, true},
        {"one unit more slow", now + kClockErrorThreshold + 1, now, true},
        {"4 days fast", now, now + 4 * day, true},
        {"4 days slow", now + 4 * day, now, true},
        {"2 days fast", now, now + 2 * day, false},
        {"difference crosses the low word", 0xFFFFFFFFULL, 0xFFFFFFFFULL + kClockErrorThreshold,
         false},
        {"the extremes", 0, ~0ULL, true},
    };
    // In the low-word row the difference spans 2^32, and in the extremes row 0 is set against
    // 2^64−1; both are still judged by their true distance.
    for (const auto& c : cases)
        EXPECT_EQ(IsClockErrorAboveThreshold(FileTime(c.server), FileTime(c.local)), c.reminder)
            << c.name;
}

} // namespace
