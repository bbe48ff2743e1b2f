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

// NTP timestamp: unsigned 32.32 fixed-point seconds since 1900-01-01 00:00:00 UTC.
class CNtpTime
{
public:
    static constexpr int32_t kDayNumber1900 = 2415021;
    // Seconds from 1601-01-01, where Windows counts its file times, to 1900-01-01.
    static constexpr uint64_t kSecondsFrom1601 = 9435484800ull;
    static constexpr uint64_t kFileTimeUnitsPerSecond = 10000000; // 100 ns units

    CNtpTime() = default;
    explicit CNtpTime(uint64_t value) : m_value(value) {}

    static CNtpTime FromNetworkOrder(const uint8_t bytes[8]);
    void ToNetworkOrder(uint8_t bytes[8]) const;

    // Calendar times outside 1900-01-01 to 2036-02-07 06:28:15 wrap around, as
    // NTP timestamps do.
    static CNtpTime FromCalendar(const NtpCalendarTime& utc);
    // Rounded to the millisecond, always a valid calendar time.
    NtpCalendarTime ToCalendar() const;

    // Windows file time units (100 ns since 1601-01-01 UTC), and back, to the
    // nearest unit. Times before 1900 give 1900-01-01.
    static CNtpTime FromFileTimeUnits(uint64_t units);
    uint64_t ToFileTimeUnits() const;

    uint32_t Seconds() const { return static_cast<uint32_t>(m_value >> 32); }
    uint32_t Fraction() const { return static_cast<uint32_t>(m_value); }
    uint64_t Value() const { return m_value; }

    CNtpTime AddSeconds(double offset) const;
    double SecondsSince(const CNtpTime& other) const;

    bool operator==(const CNtpTime& other) const { return m_value == other.m_value; }
    bool operator!=(const CNtpTime& other) const { return m_value != other.m_value; }
    bool operator<(const CNtpTime& other) const { return m_value < other.m_value; }

private:
    uint64_t m_value = 0;
};
