#include "timesync/NtpSystemTime.h"

#include "CalendarTimes.h"

#include <gtest/gtest.h>

namespace {

CNtpTime FromUtc(const SYSTEMTIME& time)
{
    return NtpTimeFromSystemTime(time);
}

void ExpectCalendar(const SYSTEMTIME& actual, const SYSTEMTIME& expected)
{
    EXPECT_EQ(actual.wYear, expected.wYear);
    EXPECT_EQ(actual.wMonth, expected.wMonth);
    EXPECT_EQ(actual.wDay, expected.wDay);
    EXPECT_EQ(actual.wHour, expected.wHour);
    EXPECT_EQ(actual.wMinute, expected.wMinute);
    EXPECT_EQ(actual.wSecond, expected.wSecond);
    EXPECT_EQ(actual.wMilliseconds, expected.wMilliseconds);
}

TEST(NtpTime, CalendarVectors)
{
    EXPECT_EQ(FromUtc(Utc(1900, 1, 1)).Value(), 0u);
    const SYSTEMTIME epoch = SystemTimeFromNtpTime(CNtpTime());
    ExpectCalendar(epoch, Utc(1900, 1, 1));
    EXPECT_EQ(epoch.wDayOfWeek, 1); // Monday

    const CNtpTime unixEpoch = FromUtc(Utc(1970, 1, 1));
    EXPECT_EQ(unixEpoch.Seconds(), 0x83AA7E80u);
    EXPECT_EQ(unixEpoch.Fraction(), 0u);

    const CNtpTime lastMillisecond = FromUtc(Utc(2036, 2, 7, 6, 28, 15, 999));
    EXPECT_EQ(lastMillisecond.Value(), 0xFFFFFFFFFFBE76C9ull);
    const CNtpTime wrapped = FromUtc(Utc(2036, 2, 7, 6, 28, 16, 0));
    EXPECT_EQ(wrapped.Value(), 0u);
    ExpectCalendar(SystemTimeFromNtpTime(wrapped), Utc(1900, 1, 1));
}

TEST(NtpTime, FractionScales)
{
    EXPECT_EQ(MillisecondsToFraction(1), 0x418937u);
    EXPECT_EQ(MillisecondsToFraction(250), 0x40000000u);
    EXPECT_EQ(MillisecondsToFraction(500), 0x80000000u);
    EXPECT_EQ(MillisecondsToFraction(999), 0xFFBE76C9u);
    EXPECT_EQ(FractionToMilliseconds(0x80000000u), 500);
    for (WORD ms = 0; ms < 1000; ++ms)
        ASSERT_EQ(FractionToMilliseconds(MillisecondsToFraction(ms)), ms) << ms;
    EXPECT_EQ(FractionToMilliseconds(4292819811u), 999);
    EXPECT_EQ(FractionToMilliseconds(4292819812u), 1000);
    EXPECT_DOUBLE_EQ(FractionToSeconds(0xFFFFFFFFu), 1.0);
}

TEST(NtpTime, EveryDayFrom1900To2105RoundTrips)
{
    const int32_t first = DayNumberFromDate(1900, 1, 1);
    const int32_t last = DayNumberFromDate(2105, 12, 31);
    EXPECT_EQ(first, CNtpTime::kDayNumber1900);
    WORD year = 1900, month = 1, day = 1;
    const WORD daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int32_t j = first; j <= last; ++j) {
        uint16_t y = 0, m = 0, d = 0;
        DateFromDayNumber(j, y, m, d);
        ASSERT_EQ(y, year);
        ASSERT_EQ(m, month);
        ASSERT_EQ(d, day);
        ASSERT_EQ(DayNumberFromDate(y, m, d), j);

        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const WORD length = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
        if (++day > length) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    uint16_t y = 0, m = 0, d = 0;
    DateFromDayNumber(DayNumberFromDate(2000, 2, 29), y, m, d);
    EXPECT_EQ(m * 100 + d, 229);
}

TEST(NtpTime, ToSystemTimeCarriesARoundedThousandMilliseconds)
{
    struct Case
    {
        SYSTEMTIME whole;    // the second before the carry
        SYSTEMTIME expected; // the second after it
    } cases[] = {
        {Utc(2024, 5, 17, 10, 20, 30), Utc(2024, 5, 17, 10, 20, 31)},
        {Utc(2023, 12, 31, 23, 59, 59), Utc(2024, 1, 1, 0, 0, 0)},
        {Utc(2024, 2, 28, 23, 59, 59), Utc(2024, 2, 29, 0, 0, 0)},
        {Utc(2023, 2, 28, 23, 59, 59), Utc(2023, 3, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const CNtpTime almostNext(FromUtc(c.whole).Value() | 0xFFFFF000u);
        const SYSTEMTIME carried = SystemTimeFromNtpTime(almostNext);
        ExpectCalendar(carried, c.expected);
        FILETIME unused;
        EXPECT_TRUE(::SystemTimeToFileTime(&carried, &unused));
    }
}

TEST(NtpTime, FileTimesToTheNearestUnit)
{
    struct Case
    {
        const char* name;
        SYSTEMTIME utc;
        uint32_t units; // 100 ns units past utc
        uint64_t value; // the NTP timestamp
    } cases[] = {
        {"Epoch", Utc(1900, 1, 1), 0, 0},
        {"UnitAfterEpoch", Utc(1900, 1, 1), 1, 429}, // 2^32 / 10^7, rounded
        {"HalfSecond", Utc(1970, 1, 1), 5000000, 0x83AA7E8080000000ull},
        {"LastUnitOfEra", Utc(2036, 2, 7, 6, 28, 15), 9999999, 0xFFFFFFFFFFFFFE53ull},
    };
    for (const Case& c : cases) {
        FILETIME start;
        ASSERT_TRUE(::SystemTimeToFileTime(&c.utc, &start)) << c.name;
        const uint64_t units =
            ((uint64_t(start.dwHighDateTime) << 32) | start.dwLowDateTime) + c.units;
        const FILETIME time{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
        const CNtpTime value = NtpTimeFromFileTime(time);
        EXPECT_EQ(value.Value(), c.value) << c.name;
        const FILETIME back = FileTimeFromNtpTime(value);
        EXPECT_EQ(back.dwLowDateTime, time.dwLowDateTime) << c.name;
        EXPECT_EQ(back.dwHighDateTime, time.dwHighDateTime) << c.name;
    }
    const FILETIME before1900{0, 0};
    EXPECT_EQ(NtpTimeFromFileTime(before1900), CNtpTime());
}

TEST(NtpTime, NetworkOrder)
{
    const CNtpTime value(0x0123456789ABCDEFull);
    uint8_t bytes[8] = {};
    value.ToNetworkOrder(bytes);
    const uint8_t expected[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(0, memcmp(bytes, expected, sizeof(bytes)));
    EXPECT_EQ(CNtpTime::FromNetworkOrder(bytes), value);
}

TEST(NtpTime, AddSecondsAndSecondsSince)
{
    const CNtpTime base = FromUtc(Utc(2024, 1, 1));
    EXPECT_EQ(base.AddSeconds(0.0), base);
    EXPECT_EQ(base.AddSeconds(-1.0).Value(), base.Value() - (1ull << 32));
    EXPECT_EQ(base.AddSeconds(1.5).Value(), base.Value() + 0x17FFFFFFFull);
    EXPECT_EQ(base.AddSeconds(-0.25).Value(), base.Value() - 0x3FFFFFFFull);
    EXPECT_EQ(base.AddSeconds(0.5).Fraction(), 0x7FFFFFFFu);

    const CNtpTime later(base.Value() + 0x180000000ull);
    EXPECT_EQ(base.SecondsSince(base), 0.0);
    EXPECT_DOUBLE_EQ(later.SecondsSince(base), 1.5000000001164153);
    EXPECT_DOUBLE_EQ(base.SecondsSince(later), -1.5000000001164153);
}

TEST(NtpTime, AddSecondsOfNoNumberMovesNothing)
{
    const CNtpTime base = FromUtc(Utc(2024, 1, 1));
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::quiet_NaN()), base);
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::infinity()), base);
}

} // namespace
