/*
 * Checks that FormatTimeText pads month, day, hour, minute and second to two digits and the year
 * to four (987 becomes 0987), and that a seventh field of 999 leaves the text unchanged.
 */
#include "timesync/TimeText.h"

#include "CalendarTimes.h"

#include <gtest/gtest.h>

namespace {

struct TimeTextCase
{
    SYSTEMTIME time;
    const wchar_t* text;
};

TEST(TimeText, EveryFieldButTheYearHasTwoDigits)
{
    const TimeTextCase cases[] = {
        {Utc(2026, 1, 2, 3, 4, 5), L"2026\u5E7401\u670802\u65E5 03:04:05"},
        {Utc(2026, 12, 31, 23, 59, 59, 999), L"2026\u5E7412\u670831\u65E5 23:59:59"},
        {Utc(987, 10, 10, 0, 0, 0), L"0987\u5E7410\u670810\u65E5 00:00:00"},
    };
    for (const TimeTextCase& c : cases)
        EXPECT_EQ(FormatTimeText(c.time), c.text);
}

} // namespace
