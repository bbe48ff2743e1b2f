/*
 * Checks the NTP time arithmetic by round trips and fixed vectors. It covers the scaling between
 * fractions and milliseconds, day numbers against an independently stepped Gregorian calendar,
 * carries into the next second, eras either side of the 2036 wrap, signed differences, reading a
 * wire timestamp near a pivot, network byte order, and AddSeconds. A CNtpTime value keeps whole
 * seconds in its upper 32 bits and the fraction in its lower 32, plus an era that the wire form
 * drops. The tables use Calendar from NtpCalendarTimes.h.
 */
#include "timesync/NtpTime.h"

#include "tests/timesync/NtpCalendarTimes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Compares every field except dayOfWeek, so tests that care about the weekday check it on its own.
void ExpectCalendar(const NtpCalendarTime& actual, const NtpCalendarTime& expected)
{
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.minute, expected.minute);
    EXPECT_EQ(actual.second, expected.second);
    EXPECT_EQ(actual.millisecond, expected.millisecond);
}

TEST(NtpTime, FractionScales)
{
    // One millisecond is 2^32/1000 = 4294967.296 units, stored as 4294967 (0x418937).
    EXPECT_EQ(MillisecondsToFraction(1), 0x418937u);
    EXPECT_EQ(MillisecondsToFraction(250), 0x40000000u);
    EXPECT_EQ(MillisecondsToFraction(500), 0x80000000u);
    // 999 × 4294967.296 = 4290672328.704, so 0xFFBE76C9 (4290672329) shows the scaling rounds to
    // nearest rather than truncating.
    EXPECT_EQ(MillisecondsToFraction(999), 0xFFBE76C9u);
    EXPECT_EQ(FractionToMilliseconds(0x80000000u), 500);
    for (uint16_t ms = 0; ms < 1000; ++ms)
        ASSERT_EQ(FractionToMilliseconds(MillisecondsToFraction(ms)), ms) << ms;
    // These two neighbours fix the point where a fraction reads as 1000 ms, so callers of
    // FractionToMilliseconds must be ready for 1000 and carry it into the next second.
    EXPECT_EQ(FractionToMilliseconds(4292819811u), 999);
    EXPECT_EQ(FractionToMilliseconds(4292819812u), 1000);
    // The full fraction is expected to read as one whole second, not as 1 − 2^-32.
    EXPECT_DOUBLE_EQ(FractionToSeconds(0xFFFFFFFFu), 1.0);
}

TEST(NtpTime, EveryDayFrom1900To2105RoundTrips)
{
    const int32_t first = DayNumberFromDate(1900, 1, 1);
    const int32_t last = DayNumberFromDate(2105, 12, 31);
    // The walk below starts from this constant, so both day numbering schemes must agree on
    // 1900-01-01.
    EXPECT_EQ(first, CNtpTime::kDayNumber1900);
    uint16_t year = 1900, month = 1, day = 1;
    const uint16_t daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Steps a separate year/month/day by hand for every day and checks both directions against it,
    // so any off-by-one in month lengths or leap years fails on the first wrong day.
    for (int32_t j = first; j <= last; ++j) {
        uint16_t y = 0, m = 0, d = 0;
        DateFromDayNumber(j, y, m, d);
        ASSERT_EQ(y, year);
        ASSERT_EQ(m, month);
        ASSERT_EQ(d, day);
        ASSERT_EQ(DayNumberFromDate(y, m, d), j);

        // Gregorian rule: 1900 and 2100 are not leap years, 2000 is, so all three century cases
        // fall inside the loop.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const uint16_t length = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
        if (++day > length) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    uint16_t y = 0, m = 0, d = 0;
    // Checks on its own that 2000-02-29 exists (2000 is divisible by 400), encoding month and day
    // as 229.
    DateFromDayNumber(DayNumberFromDate(2000, 2, 29), y, m, d);
    EXPECT_EQ(m * 100 + d, 229);
}

TEST(NtpTime, DayNumbersOfAnySizeGiveADayOfTheYear)
{
    // Only the month and day ranges are required for huge day numbers; the year may be
    // meaningless.
    for (int32_t dayNumber : {1721120, 600000000, std::numeric_limits<int32_t>::max()}) {
        uint16_t y = 0, m = 0, d = 0;
        DateFromDayNumber(dayNumber, y, m, d);
        EXPECT_GE(m, 1) << dayNumber;
        EXPECT_LE(m, 12) << dayNumber;
        EXPECT_GE(d, 1) << dayNumber;
        EXPECT_LE(d, 31) << dayNumber;
    }
    uint16_t y = 0, m = 0, d = 0;
    // Outputs are not checked for negative day numbers; the call just must not overflow, including
    // at INT32_MIN.
    for (int32_t before : {-1, std::numeric_limits<int32_t>::min()})
        DateFromDayNumber(before, y, m, d); // no date, but no overflow either
}

TEST(NtpTime, ToCalendarCarriesARoundedThousandMilliseconds)
{
    struct Case
    {
        NtpCalendarTime whole;    // the second before the carry
        NtpCalendarTime expected; // the second after it
    } cases[] = {
        {Calendar(2024, 5, 17, 10, 20, 30), Calendar(2024, 5, 17, 10, 20, 31)},
        {Calendar(2023, 12, 31, 23, 59, 59), Calendar(2024, 1, 1, 0, 0, 0)},
        {Calendar(2024, 2, 28, 23, 59, 59), Calendar(2024, 2, 29, 0, 0, 0)},
        {Calendar(2023, 2, 28, 23, 59, 59), Calendar(2023, 3, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // A whole second has a zero fraction, so OR-ing in 0xFFFFF000 sets the fraction to
        // 4294963200. That is past the point where it rounds to 1000 ms, which forces a carry
        // through minutes, hours, the year end and both kinds of February.
        const CNtpTime almostNext(CNtpTime::FromCalendar(c.whole).Value() | 0xFFFFF000u);
        ExpectCalendar(almostNext.ToCalendar(), c.expected);
    }
    // The last moment of the era carries into its first day.
    ExpectCalendar(CNtpTime(~0ull).ToCalendar(), Calendar(2036, 2, 7, 6, 28, 16));
}

TEST(NtpTime, CalendarTimesKeepTheirEra)
{
    struct Case
    {
        NtpCalendarTime utc;
        int64_t era;
        uint64_t timestamp; // as the wire carries it
    } cases[] = {
        {Calendar(1900, 1, 1), 0, 0},
        {Calendar(2036, 2, 7, 6, 28, 15, 999), 0, 0xFFFFFFFFFFBE76C9ull},
        {Calendar(2036, 2, 7, 6, 28, 16), 1, 0},
        {Calendar(2040, 2, 29, 12, 0, 0, 500), 1, 0x07A36E4080000000ull},
        {Calendar(2104, 12, 31, 23, 59, 59, 999), 1, 0x8198287FFFBE76C9ull},
        {Calendar(2172, 3, 15, 12, 56, 32), 2, 0},
    };
    // Each case must give the stated era and wire value, rebuild from (value, era), convert back
    // to the same calendar time and survive a round trip through file time units.
    for (const Case& c : cases) {
        const CNtpTime time = CNtpTime::FromCalendar(c.utc);
        EXPECT_EQ(time.Era(), c.era) << c.utc.year;
        EXPECT_EQ(time.Value(), c.timestamp) << c.utc.year;
        EXPECT_EQ(CNtpTime(c.timestamp, c.era), time) << c.utc.year;
        ExpectCalendar(time.ToCalendar(), c.utc);
        EXPECT_EQ(CNtpTime::FromFileTimeUnits(time.ToFileTimeUnits()), time) << c.utc.year;
    }
    // 2036-02-07 was a Thursday, 2104-12-31 is a Wednesday.
    EXPECT_EQ(CNtpTime::FromCalendar(Calendar(2036, 2, 7, 6, 28, 16)).ToCalendar().dayOfWeek, 4);
    // Weekdays count from Sunday as 0, so Thursday is 4 and Wednesday is 3.
    EXPECT_EQ(CNtpTime::FromCalendar(Calendar(2104, 12, 31)).ToCalendar().dayOfWeek, 3);
}

TEST(NtpTime, ArithmeticAcrossTheWrap)
{
    // 06:28:15.5 plus one second is 06:28:16.5, which is second 0 of era 1, so comparison and
    // differences must use the era as well as the wire value.
    const CNtpTime before = CNtpTime::FromCalendar(Calendar(2036, 2, 7, 6, 28, 15, 500));
    const CNtpTime after = before.AddSeconds(1.0);
    EXPECT_EQ(after.Era(), 1);
    EXPECT_EQ(after.Seconds(), 0u);
    EXPECT_TRUE(before < after);
    EXPECT_DOUBLE_EQ(after.SecondsSince(before), 1.0);
    EXPECT_DOUBLE_EQ(before.SecondsSince(after), -1.0);
    EXPECT_EQ(after.AddSeconds(-1.0), before);
    // Three days and 136 years apart.
    EXPECT_NEAR(before.AddSeconds(259200.25).SecondsSince(before), 259200.25, 1e-6);
    // The same wire value one era later is exactly 2^32 = 4294967296 seconds ahead.
    const CNtpTime nextEra(before.Value(), 1);
    EXPECT_DOUBLE_EQ(nextEra.SecondsSince(before), 4294967296.0);
}

// ReadNear picks the era that puts the time closest to the pivot; the decade cases are 64 years
// apart, inside the half era of 2^31 seconds (about 68 years).
TEST(NtpTime, AWireTimestampIsReadInTheEraNearestThePivot)
{
    struct Case
    {
        const char* name;
        NtpCalendarTime pivot;
        NtpCalendarTime time;
    } cases[] = {
        {"Same era", Calendar(2026, 5, 1), Calendar(2026, 5, 4)},
        {"Pivot before the wrap", Calendar(2036, 2, 7, 6, 28, 15), Calendar(2036, 2, 7, 6, 28, 17)},
        {"Pivot after the wrap", Calendar(2036, 2, 7, 6, 28, 17), Calendar(2036, 2, 7, 6, 28, 15)},
        {"Pivot decades before", Calendar(2026, 1, 1), Calendar(2090, 1, 1)},
        {"Pivot decades after", Calendar(2104, 12, 31), Calendar(2040, 1, 1)},
        {"Into the third era", Calendar(2170, 1, 1), Calendar(2173, 1, 1)},
    };
    for (const Case& c : cases) {
        const CNtpTime pivot = CNtpTime::FromCalendar(c.pivot);
        const CNtpTime time = CNtpTime::FromCalendar(c.time);
        // The one-argument constructor keeps only the wire value, dropping the era the time had.
        const CNtpTime wire(time.Value());
        EXPECT_EQ(wire.ReadNear(pivot), time) << c.name;
    }
}

TEST(NtpTime, NetworkOrder)
{
    // Network order is big-endian: the most significant byte of the seconds comes first.
    const CNtpTime value(0x0123456789ABCDEFull);
    uint8_t bytes[8] = {};
    value.ToNetworkOrder(bytes);
    const uint8_t expected[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof(bytes)));
    EXPECT_EQ(CNtpTime::FromNetworkOrder(bytes), value);
}

TEST(NtpTime, AddSecondsAndSecondsSince)
{
    const CNtpTime base = CNtpTime::FromCalendar(Calendar(2024, 1, 1));
    EXPECT_EQ(base.AddSeconds(0.0), base);
    // One second is 1 << 32 units, so subtracting a second changes only the upper 32 bits.
    EXPECT_EQ(base.AddSeconds(-1.0).Value(), base.Value() - (1ull << 32));
    // A half second adds 0x7FFFFFFF rather than 0x80000000, so 1.5 s lands one unit short of
    // 0x180000000; the same holds for the 0.25 s step below.
    EXPECT_EQ(base.AddSeconds(1.5).Value(), base.Value() + 0x17FFFFFFFull);
    EXPECT_EQ(base.AddSeconds(-0.25).Value(), base.Value() - 0x3FFFFFFFull);
    EXPECT_EQ(base.AddSeconds(0.5).Fraction(), 0x7FFFFFFFu);

    const CNtpTime later(base.Value() + 0x180000000ull);
    EXPECT_EQ(base.SecondsSince(base), 0.0);
    // 1.5000000001164153 is 1 + 0x80000000/0xFFFFFFFF, so the fraction is read against 2^32 − 1,
    // the inverse of the AddSeconds scaling above.
    EXPECT_DOUBLE_EQ(later.SecondsSince(base), 1.5000000001164153);
    EXPECT_DOUBLE_EQ(base.SecondsSince(later), -1.5000000001164153);
}

TEST(NtpTime, AddSecondsOfNoNumberMovesNothing)
{
    const CNtpTime base = CNtpTime::FromCalendar(Calendar(2024, 1, 1));
    // NaN and infinity are expected to leave the time unchanged instead of producing a garbage
    // timestamp.
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::quiet_NaN()), base);
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::infinity()), base);
}

} // namespace
