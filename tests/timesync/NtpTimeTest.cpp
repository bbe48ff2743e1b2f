/*
 * Checks the conversions between CNtpTime and the Windows SYSTEMTIME and FILETIME forms, using Utc
 * to build SYSTEMTIME values. Calendar vectors pin the NTP epoch, the Unix epoch and the last and
 * first moments around the 2036 wrap. File time cases check that 100 ns units map to the nearest
 * NTP unit both ways and land in the right era.
 */
#include "timesync/NtpSystemTime.h"

#include "CalendarTimes.h"

#include <gtest/gtest.h>

namespace {

// Shorthand so the vectors read as UTC-to-NTP.
CNtpTime FromUtc(const SYSTEMTIME& time)
{
    return NtpTimeFromSystemTime(time);
}

// Leaves out wDayOfWeek, which is checked separately where it matters.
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
    // SYSTEMTIME counts weekdays from Sunday as 0, so 1 is Monday.
    EXPECT_EQ(epoch.wDayOfWeek, 1); // Monday

    const CNtpTime unixEpoch = FromUtc(Utc(1970, 1, 1));
    // 0x83AA7E80 is 2208988800, the seconds from 1900 to 1970.
    EXPECT_EQ(unixEpoch.Seconds(), 0x83AA7E80u);
    EXPECT_EQ(unixEpoch.Fraction(), 0u);

    const CNtpTime lastMillisecond = FromUtc(Utc(2036, 2, 7, 6, 28, 15, 999));
    // 999 ms rounds to the fraction 0xFFBE76C9, so this is the last millisecond that era 0 can
    // hold.
    EXPECT_EQ(lastMillisecond.Value(), 0xFFFFFFFFFFBE76C9ull);
    // The wire's seconds wrap; the time goes on in the next era.
    const CNtpTime wrapped = FromUtc(Utc(2036, 2, 7, 6, 28, 16, 0));
    EXPECT_EQ(wrapped.Value(), 0u);
    EXPECT_EQ(wrapped.Era(), 1);
    ExpectCalendar(SystemTimeFromNtpTime(wrapped), Utc(2036, 2, 7, 6, 28, 16, 0));
    const SYSTEMTIME late = Utc(2104, 12, 31, 23, 59, 59, 999);
    ExpectCalendar(SystemTimeFromNtpTime(FromUtc(late)), late);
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
        {"FirstUnitOfNextEra", Utc(2036, 2, 7, 6, 28, 16), 1, 429},
    };
    for (const Case& c : cases) {
        FILETIME start;
        ASSERT_TRUE(::SystemTimeToFileTime(&c.utc, &start)) << c.name;
        // A FILETIME holds one 64-bit count of 100 ns units split into two DWORDs; this joins them
        // and adds the case's units.
        const uint64_t units =
            ((uint64_t(start.dwHighDateTime) << 32) | start.dwLowDateTime) + c.units;
        const FILETIME time{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
        const CNtpTime value = NtpTimeFromFileTime(time);
        EXPECT_EQ(value.Value(), c.value) << c.name;
        // Among these cases only 2036-02-07 06:28:16 lies in era 1, and no case is later than
        // 2036, so the year-and-second test picks out exactly that one.
        EXPECT_EQ(value.Era(), c.utc.wYear > 2036 || (c.utc.wYear == 2036 && c.utc.wSecond == 16))
            << c.name;
        // Going back must give the exact same FILETIME, so rounding to the nearest unit must undo
        // itself in both directions.
        const FILETIME back = FileTimeFromNtpTime(value);
        EXPECT_EQ(back.dwLowDateTime, time.dwLowDateTime) << c.name;
        EXPECT_EQ(back.dwHighDateTime, time.dwHighDateTime) << c.name;
    }
    // A zero FILETIME is 1601, before the NTP epoch, and is expected to give the default CNtpTime,
    // which the vectors above show is 1900-01-01.
    const FILETIME before1900{0, 0};
    EXPECT_EQ(NtpTimeFromFileTime(before1900), CNtpTime());
}

} // namespace
