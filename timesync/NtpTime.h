#pragma once

// NTP time arithmetic with no platform types in it, so that it builds and is
// tested anywhere. The Windows conversions are in NtpSystemTime.h.

#include <cstdint>

// Julian day number of a Gregorian date, and back (CACM Algorithm 199). Back
// from any day number from 1721120 (1 March of the year 0) on; a year beyond
// 16 bits keeps its low 16 bits. Day numbers before that give no date, but
// are harmless.
int32_t DayNumberFromDate(uint16_t year, uint16_t month, uint16_t day);
void DateFromDayNumber(int32_t dayNumber, uint16_t& year, uint16_t& month, uint16_t& day);

// A millisecond count 0-999 scaled to 2^32, and fractions back. The reverse
// direction divides by 2^32 - 1, as NTP implementations traditionally do.
uint32_t MillisecondsToFraction(uint16_t milliseconds);
uint16_t FractionToMilliseconds(uint32_t fraction);
double FractionToSeconds(uint32_t fraction);

// A UTC calendar time to the millisecond, field by field as Windows keeps it.
struct NtpCalendarTime
{
    uint16_t year = 1900;
    uint16_t month = 1;
    uint16_t dayOfWeek = 0; // 0 is Sunday; ignored when converting to NTP time
    uint16_t day = 1;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t millisecond = 0;
};

// An instant as NTP counts it: seconds since 1900-01-01 00:00:00 UTC with a
// 32-bit binary fraction. The wire carries only the low 32 bits of the
// seconds, the timestamp, which wraps every 2^32 s (first on 2036-02-07
// 06:28:16 UTC); the era, how often it has wrapped, is kept here beside it,
// so that times on either side of a wrap compare, subtract and convert as
// they are. Era 0 runs from 1900 to 2036, era 1 from 2036 to 2172.
class CNtpTime
{
public:
    static constexpr int32_t kDayNumber1900 = 2415021;
    // Seconds from 1601-01-01, where Windows counts its file times, to 1900-01-01.
    static constexpr uint64_t kSecondsFrom1601 = 9435484800ull;
    static constexpr uint64_t kFileTimeUnitsPerSecond = 10000000; // 100 ns units
    static constexpr int64_t kSecondsPerEra = int64_t{1} << 32;

    CNtpTime() = default;
    // A 32.32 timestamp in the given era.
    explicit CNtpTime(uint64_t timestamp, int64_t era = 0)
        : m_seconds(static_cast<int64_t>((static_cast<uint64_t>(era) << 32) | (timestamp >> 32))),
          m_fraction(static_cast<uint32_t>(timestamp))
    {}

    // The wire's 8 bytes, read in era 0: ReadNear puts them in their era.
    static CNtpTime FromNetworkOrder(const uint8_t bytes[8]);
    void ToNetworkOrder(uint8_t bytes[8]) const;
    // The same timestamp in the era that puts it nearest to pivot: a
    // timestamp read from the wire is within 68 years of any clock that
    // knows roughly what year it is.
    CNtpTime ReadNear(const CNtpTime& pivot) const;

    // Any Gregorian calendar time from 1900 on; the era follows from the date.
    static CNtpTime FromCalendar(const NtpCalendarTime& utc);
    // Rounded to the millisecond, always a valid calendar time for the years
    // 1900 to 65535.
    NtpCalendarTime ToCalendar() const;

    // Windows file time units (100 ns since 1601-01-01 UTC), and back, to the
    // nearest unit. Times before 1900 give 1900-01-01; times no file time can
    // hold give the nearest one that can.
    static CNtpTime FromFileTimeUnits(uint64_t units);
    uint64_t ToFileTimeUnits() const;

    // The wire's fields: the seconds of the era and the fraction.
    uint32_t Seconds() const { return static_cast<uint32_t>(m_seconds); }
    uint32_t Fraction() const { return m_fraction; }
    // The timestamp as the wire carries it, without its era.
    uint64_t Value() const { return (uint64_t(Seconds()) << 32) | m_fraction; }
    // Floor of the seconds since 1900 divided by 2^32; negative before 1900.
    int64_t Era() const { return m_seconds >> 32; }
    // Whole seconds since 1900-01-01, across eras.
    int64_t WholeSeconds() const { return m_seconds; }

    CNtpTime AddSeconds(double offset) const;
    double SecondsSince(const CNtpTime& other) const;

    bool operator==(const CNtpTime& other) const
    {
        return m_seconds == other.m_seconds && m_fraction == other.m_fraction;
    }
    bool operator!=(const CNtpTime& other) const { return !(*this == other); }
    bool operator<(const CNtpTime& other) const
    {
        return m_seconds != other.m_seconds ? m_seconds < other.m_seconds
                                            : m_fraction < other.m_fraction;
    }

private:
    // Moved forward or back by whole seconds (modulo 2^64) and a fraction.
    CNtpTime Moved(uint64_t seconds, uint32_t fraction, bool forward) const;

    int64_t m_seconds = 0; // since 1900-01-01 00:00:00 UTC, across eras
    uint32_t m_fraction = 0;
};
