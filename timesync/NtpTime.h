#pragma once

#include <windows.h>

#include <cstdint>

// Julian day number of a Gregorian date, and back (CACM Algorithm 199).
int32_t DayNumberFromDate(uint16_t year, uint16_t month, uint16_t day);
void DateFromDayNumber(int32_t dayNumber, uint16_t& year, uint16_t& month, uint16_t& day);

// A millisecond count 0-999 scaled to 2^32, and fractions back. The reverse
// direction divides by 2^32 - 1, as NTP implementations traditionally do.
uint32_t MillisecondsToFraction(uint16_t milliseconds);
uint16_t FractionToMilliseconds(uint32_t fraction);
double FractionToSeconds(uint32_t fraction);

// NTP timestamp: unsigned 32.32 fixed-point seconds since 1900-01-01 00:00:00 UTC.
class CNtpTime
{
public:
    static constexpr int32_t kDayNumber1900 = 2415021;

    CNtpTime() = default;
    explicit CNtpTime(uint64_t value) : m_value(value) {}

    static CNtpTime Now();
    static CNtpTime FromNetworkOrder(const uint8_t bytes[8]);

    void FromSystemTime(const SYSTEMTIME& utc);
    SYSTEMTIME ToSystemTime() const;
    void ToNetworkOrder(uint8_t bytes[8]) const;

    uint32_t Seconds() const { return static_cast<uint32_t>(m_value >> 32); }
    uint32_t Fraction() const { return static_cast<uint32_t>(m_value); }
    uint64_t Value() const { return m_value; }

    CNtpTime AddSeconds(double offset) const;
    double SecondsSince(const CNtpTime& other) const;

    bool operator==(const CNtpTime& other) const { return m_value == other.m_value; }
    bool operator!=(const CNtpTime& other) const { return m_value != other.m_value; }

private:
    uint64_t m_value = 0;
};
