#include "timesync/NtpTime.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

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

// A non-negative offset as whole seconds (modulo 2^64, which leaves every
// finite offset defined) and a fraction scaled by 2^32 - 1.
struct SecondsDelta
{
    uint64_t seconds = 0;
    uint32_t fraction = 0;
};

SecondsDelta DeltaFromSeconds(double seconds)
{
    double whole = 0.0;
    const double part = std::modf(seconds, &whole);
    SecondsDelta delta;
    delta.seconds = static_cast<uint64_t>(std::fmod(whole, 18446744073709551616.0));
    delta.fraction = static_cast<uint32_t>(part * kFractionUnitsPerSecond);
    return delta;
}

// a - b for a >= b, the fraction read against 2^32 - 1.
double DifferenceInSeconds(int64_t aSeconds, uint32_t aFraction, int64_t bSeconds,
                           uint32_t bFraction)
{
    uint64_t seconds = static_cast<uint64_t>(aSeconds) - static_cast<uint64_t>(bSeconds);
    if (aFraction < bFraction)
        --seconds;
    return static_cast<double>(seconds) + FractionToSeconds(aFraction - bFraction);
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

void CNtpTime::ToNetworkOrder(uint8_t bytes[8]) const
{
    WriteBigEndian32(Seconds(), bytes);
    WriteBigEndian32(Fraction(), bytes + 4);
}

CNtpTime CNtpTime::ReadNear(const CNtpTime& pivot) const
{
    // The distance from the pivot's timestamp, modulo 2^64 units of 2^-32 s,
    // taken as signed: at most half an era either way.
    const uint64_t ahead = Value() - pivot.Value();
    if (static_cast<int64_t>(ahead) >= 0)
        return pivot.Moved(ahead >> 32, static_cast<uint32_t>(ahead), true);
    const uint64_t behind = 0 - ahead;
    return pivot.Moved(behind >> 32, static_cast<uint32_t>(behind), false);
}

CNtpTime CNtpTime::Moved(uint64_t seconds, uint32_t fraction, bool forward) const
{
    // Modulo 2^64 seconds, so that no offset, however absurd, is undefined.
    CNtpTime moved;
    uint64_t whole = static_cast<uint64_t>(m_seconds);
    if (forward) {
        moved.m_fraction = m_fraction + fraction;
        whole += seconds + (moved.m_fraction < m_fraction ? 1 : 0);
    } else {
        moved.m_fraction = m_fraction - fraction;
        whole -= seconds + (m_fraction < fraction ? 1 : 0);
    }
    moved.m_seconds = static_cast<int64_t>(whole);
    return moved;
}

CNtpTime CNtpTime::FromCalendar(const NtpCalendarTime& utc)
{
    const int64_t days = DayNumberFromDate(utc.year, utc.month, utc.day) - kDayNumber1900;
    CNtpTime time;
    time.m_seconds = ((days * 24 + utc.hour) * 60 + utc.minute) * 60 + utc.second;
    time.m_fraction = MillisecondsToFraction(utc.millisecond);
    return time;
}

NtpCalendarTime CNtpTime::ToCalendar() const
{
    // A fraction of 0.9995 s or more rounds to 1000 ms: carry it into the next
    // second so that the result is always a valid calendar time.
    uint16_t milliseconds = FractionToMilliseconds(m_fraction);
    int64_t seconds = m_seconds;
    if (milliseconds >= 1000) {
        milliseconds -= 1000;
        seconds = static_cast<int64_t>(static_cast<uint64_t>(seconds) + 1);
    }

    // Floor division, so that the time of day is right before 1900 too.
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        days -= 1;
    }
    NtpCalendarTime utc;
    utc.millisecond = milliseconds;
    utc.second = static_cast<uint16_t>(secondOfDay % 60);
    utc.minute = static_cast<uint16_t>(secondOfDay / 60 % 60);
    utc.hour = static_cast<uint16_t>(secondOfDay / 3600);
    // Day numbers beyond 32 bits lie far past any 16-bit year: held at the limit.
    const int64_t dayNumber = days + kDayNumber1900;
    const int32_t held = static_cast<int32_t>(
        dayNumber < INT32_MIN ? INT32_MIN : (dayNumber > INT32_MAX ? INT32_MAX : dayNumber));
    utc.dayOfWeek = static_cast<uint16_t>(((int64_t{held} + 1) % 7 + 7) % 7);
    DateFromDayNumber(held, utc.year, utc.month, utc.day);
    return utc;
}

CNtpTime CNtpTime::FromFileTimeUnits(uint64_t units)
{
    const uint64_t seconds = units / kFileTimeUnitsPerSecond;
    if (seconds < kSecondsFrom1601)
        return CNtpTime();
    const uint64_t part = units % kFileTimeUnitsPerSecond;
    // Rounded to the nearest 2^-32 s; a part that rounds up to a whole second
    // carries into the seconds.
    const uint64_t fraction =
        ((part << 32) + kFileTimeUnitsPerSecond / 2) / kFileTimeUnitsPerSecond;
    CNtpTime time;
    time.m_seconds = static_cast<int64_t>(seconds - kSecondsFrom1601 + (fraction >> 32));
    time.m_fraction = static_cast<uint32_t>(fraction);
    return time;
}

uint64_t CNtpTime::ToFileTimeUnits() const
{
    constexpr int64_t kLastSecond =
        static_cast<int64_t>(UINT64_MAX / kFileTimeUnitsPerSecond - kSecondsFrom1601 - 1);
    if (m_seconds < -static_cast<int64_t>(kSecondsFrom1601))
        return 0;
    if (m_seconds > kLastSecond)
        return UINT64_MAX;
    const uint64_t part = (uint64_t(m_fraction) * kFileTimeUnitsPerSecond + (1ull << 31)) >> 32;
    return static_cast<uint64_t>(m_seconds + static_cast<int64_t>(kSecondsFrom1601)) *
               kFileTimeUnitsPerSecond +
           part;
}

CNtpTime CNtpTime::AddSeconds(double offset) const
{
    // An offset that is not a finite number moves nothing.
    if (!std::isfinite(offset))
        return *this;
    const bool forward = offset >= 0;
    const SecondsDelta delta = DeltaFromSeconds(forward ? offset : -offset);
    return Moved(delta.seconds, delta.fraction, forward);
}

double CNtpTime::SecondsSince(const CNtpTime& other) const
{
    if (!(*this < other))
        return DifferenceInSeconds(m_seconds, m_fraction, other.m_seconds, other.m_fraction);
    return -DifferenceInSeconds(other.m_seconds, other.m_fraction, m_seconds, m_fraction);
}
