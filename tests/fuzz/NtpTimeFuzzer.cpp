// NTP timestamps from the wire, in their own era and in later ones: byte
// order, calendar, file time units, offsets in seconds and the reading of a
// wire timestamp near a pivot, each checked against its inverse.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"
#include "timesync/NtpTime.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Signed distance of two timestamps in 32.32 units, across the era's wrap.
int64_t Distance(const CNtpTime& a, const CNtpTime& b)
{
    return static_cast<int64_t>(a.Value() - b.Value());
}

// era 0 to 3: 1900 to 2444.
void CheckTimestamp(const uint8_t bytes[8], int64_t era)
{
    const CNtpTime time = CNtpTime(CNtpTime::FromNetworkOrder(bytes).Value(), era);
    uint8_t back[8];
    time.ToNetworkOrder(back);
    FUZZ_CHECK(std::memcmp(back, bytes, 8) == 0);
    FUZZ_CHECK(time.Era() == era);

    const NtpCalendarTime utc = time.ToCalendar();
    FUZZ_CHECK(utc.year >= 1900 + 136 * era && utc.year <= 2036 + 136 * era);
    FUZZ_CHECK(utc.month >= 1 && utc.month <= 12);
    FUZZ_CHECK(utc.day >= 1 && utc.day <= DaysInMonth(utc.year, utc.month));
    FUZZ_CHECK(utc.hour < 24 && utc.minute < 60 && utc.second < 60 && utc.millisecond < 1000);
    FUZZ_CHECK(utc.dayOfWeek < 7);
    // Rounded to the millisecond: back within half a millisecond (and a unit).
    FUZZ_CHECK(std::llabs(Distance(CNtpTime::FromCalendar(utc), time)) <= (1ll << 32) / 2000 + 1);

    // To the nearest 100 ns unit and back: within half a unit.
    const CNtpTime fromUnits = CNtpTime::FromFileTimeUnits(time.ToFileTimeUnits());
    FUZZ_CHECK(std::llabs(Distance(fromUnits, time)) <= (1ll << 32) / 20000000 + 1);
}

void CheckOffset(const CNtpTime& time, double offset)
{
    const CNtpTime moved = time.AddSeconds(offset);
    if (!std::isfinite(offset)) {
        FUZZ_CHECK(moved == time);
        return;
    }
    // Across eras too, the move reads back as the offset, as precisely as a
    // double holds it.
    if (std::fabs(offset) < 1e9)
        FUZZ_CHECK(std::fabs(moved.SecondsSince(time) - offset) < 1e-6);
    else if (std::fabs(offset) < 1e18)
        FUZZ_CHECK(std::fabs(moved.SecondsSince(time) / offset - 1.0) < 1e-12);
    FUZZ_CHECK(!std::isnan(time.SecondsSince(moved)));
}

// The wire's timestamp read near any pivot: the same timestamp, at most half
// an era from the pivot.
void CheckReadNear(const CNtpTime& wire, const CNtpTime& pivot)
{
    const CNtpTime read = wire.ReadNear(pivot);
    FUZZ_CHECK(read.Value() == wire.Value());
    FUZZ_CHECK(std::fabs(read.SecondsSince(pivot)) <= 2147483648.0);
}

void CheckDate(uint16_t year, uint16_t month, uint16_t day, int32_t anyDayNumber)
{
    if (year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month)) {
        uint16_t y = 0, m = 0, d = 0;
        DateFromDayNumber(DayNumberFromDate(year, month, day), y, m, d);
        FUZZ_CHECK(y == year && m == month && d == day);
    }
    uint16_t y = 0, m = 0, d = 0;
    DateFromDayNumber(anyDayNumber, y, m, d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    uint8_t bytes[8];
    for (uint8_t& byte : bytes)
        byte = input.Take<uint8_t>();
    const int64_t era = input.Take<uint8_t>() % 4;
    CheckTimestamp(bytes, era);

    const CNtpTime time(CNtpTime::FromNetworkOrder(bytes).Value(), era);
    CheckOffset(time, input.Take<double>());
    CheckReadNear(CNtpTime(input.Take<uint64_t>()), time);

    const uint16_t year = input.Take<uint16_t>();
    const uint16_t month = input.Take<uint16_t>();
    const uint16_t day = input.Take<uint16_t>();
    CheckDate(year, month, day, input.Take<int32_t>());

    const uint32_t fraction = input.Take<uint32_t>();
    FUZZ_CHECK(FractionToMilliseconds(fraction) <= 1000);
    const uint16_t milliseconds = input.Take<uint16_t>();
    if (milliseconds < 1000)
        FUZZ_CHECK(FractionToMilliseconds(MillisecondsToFraction(milliseconds)) == milliseconds);
    return 0;
}
