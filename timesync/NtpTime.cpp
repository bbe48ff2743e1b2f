#include "timesync/NtpTime.h"

#include <array>
#include <cmath>

namespace {

constexpr double kSecondsPerFractionUnit = 2.3283064370807974e-10;      // 1 / (2^32 - 1)
constexpr double kMillisecondsPerFractionUnit = 2.3283064370807974e-07; // 1000 / (2^32 - 1)
constexpr double kFractionUnitsPerSecond = 4294967295.0;                // 2^32 - 1

struct FractionTable
{
    std::array<uint32_t, 1000> entries{};

    constexpr FractionTable()
    {
        // Round(i * 2^32 / 1000) in integers.
        for (uint64_t i = 0; i < entries.size(); ++i)
            entries[i] = static_cast<uint32_t>(((i << 32) + 500) / 1000);
    }
};

constexpr FractionTable kFractions;

// A non-negative offset as a 32.32 delta. Only the whole seconds modulo 2^32
// survive the shift, so reducing them first keeps any finite offset in range;
// an offset that is not a finite number moves nothing.
uint64_t DeltaFromSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    double whole = 0.0;
    const double part = std::modf(seconds, &whole);
    const uint64_t wholeSeconds = static_cast<uint64_t>(std::fmod(whole, 4294967296.0));
    const uint64_t fraction = static_cast<uint64_t>(part * kFractionUnitsPerSecond);
    return (wholeSeconds << 32) + fraction;
}

double DifferenceInSeconds(uint64_t difference)
{
    return static_cast<double>(static_cast<uint32_t>(difference >> 32)) +
           FractionToSeconds(static_cast<uint32_t>(difference));
}

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}

void WriteBigEndian32(uint32_t value, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

} // namespace

int32_t DayNumberFromDate(uint16_t year, uint16_t month, uint16_t day)
{
    int32_t y = year;
    int32_t m = month;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const int32_t c = y / 100;
    const int32_t ya = y - 100 * c;
    return (146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119;
}

void DateFromDayNumber(int32_t dayNumber, uint16_t& year, uint16_t& month, uint16_t& day)
{
    // In 64 bits: the algorithm multiplies the day number by 4, which overflows
    // 32 bits for day numbers a quarter of the way to their limit.
    int64_t j = int64_t{dayNumber} - 1721119;
    int64_t t = 4 * j - 1;
    int64_t y = t / 146097;
    j = t - 146097 * y;
    int64_t d = j / 4;
    t = 4 * d + 3;
    j = t / 1461;
    d = t - 1461 * j;
    d = (d + 4) / 4;
    int64_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    y = 100 * y + j;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    year = static_cast<uint16_t>(y);
    month = static_cast<uint16_t>(m);
    day = static_cast<uint16_t>(d);
}

uint32_t MillisecondsToFraction(uint16_t milliseconds)
{
    return milliseconds < kFractions.entries.size() ? kFractions.entries[milliseconds] : 0;
}

uint16_t FractionToMilliseconds(uint32_t fraction)
{
    const double milliseconds = static_cast<double>(fraction) * kMillisecondsPerFractionUnit + 0.5;
    return static_cast<uint16_t>(static_cast<uint32_t>(milliseconds));
}

double FractionToSeconds(uint32_t fraction)
{
    return static_cast<double>(fraction) * kSecondsPerFractionUnit;
}

CNtpTime CNtpTime::FromNetworkOrder(const uint8_t bytes[8])
{
    return CNtpTime((uint64_t(ReadBigEndian32(bytes)) << 32) | ReadBigEndian32(bytes + 4));
}

CNtpTime CNtpTime::FromCalendar(const NtpCalendarTime& utc)
{
    const int64_t days = DayNumberFromDate(utc.year, utc.month, utc.day) - kDayNumber1900;
    const int64_t seconds = ((days * 24 + utc.hour) * 60 + utc.minute) * 60 + utc.second;
    return CNtpTime((static_cast<uint64_t>(seconds) << 32) +
                    MillisecondsToFraction(utc.millisecond));
}

NtpCalendarTime CNtpTime::ToCalendar() const
{
    // A fraction of 0.9995 s or more rounds to 1000 ms: carry it into the next
    // second so that the result is always a valid calendar time.
    uint16_t milliseconds = FractionToMilliseconds(Fraction());
    uint64_t seconds = Seconds();
    if (milliseconds >= 1000) {
        milliseconds -= 1000;
        seconds += 1;
    }

    NtpCalendarTime utc;
    utc.millisecond = milliseconds;
    utc.second = static_cast<uint16_t>(seconds % 60);
    seconds /= 60;
    utc.minute = static_cast<uint16_t>(seconds % 60);
    seconds /= 60;
    utc.hour = static_cast<uint16_t>(seconds % 24);
    const int32_t dayNumber = static_cast<int32_t>(seconds / 24) + kDayNumber1900;
    utc.dayOfWeek = static_cast<uint16_t>((dayNumber + 1) % 7);
    DateFromDayNumber(dayNumber, utc.year, utc.month, utc.day);
    return utc;
}

CNtpTime CNtpTime::FromFileTimeUnits(uint64_t units)
{
    const uint64_t seconds = units / kFileTimeUnitsPerSecond;
    if (seconds < kSecondsFrom1601)
        return CNtpTime();
    const uint64_t part = units % kFileTimeUnitsPerSecond;
    const uint64_t fraction =
        ((part << 32) + kFileTimeUnitsPerSecond / 2) / kFileTimeUnitsPerSecond;
    return CNtpTime(((seconds - kSecondsFrom1601) << 32) + fraction);
}

uint64_t CNtpTime::ToFileTimeUnits() const
{
    const uint64_t part = (uint64_t(Fraction()) * kFileTimeUnitsPerSecond + (1ull << 31)) >> 32;
    return (Seconds() + kSecondsFrom1601) * kFileTimeUnitsPerSecond + part;
}

void CNtpTime::ToNetworkOrder(uint8_t bytes[8]) const
{
    WriteBigEndian32(Seconds(), bytes);
    WriteBigEndian32(Fraction(), bytes + 4);
}

CNtpTime CNtpTime::AddSeconds(double offset) const
{
    if (offset >= 0)
        return CNtpTime(m_value + DeltaFromSeconds(offset));
    return CNtpTime(m_value - DeltaFromSeconds(-offset));
}

double CNtpTime::SecondsSince(const CNtpTime& other) const
{
    if (m_value >= other.m_value)
        return DifferenceInSeconds(m_value - other.m_value);
    return -DifferenceInSeconds(other.m_value - m_value);
}
