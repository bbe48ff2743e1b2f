#pragma once

#include "timesync/LocalClock.h"
#include "timesync/NtpTime.h"

#include <cstdint>

// Our wall clock and counter read together: the line on which the answers of
// servers and sites are told as offsets, and from which the clock is set, so
// that a step of the wall clock after the reading changes nothing.
struct ClockReading
{
    uint64_t utcUnits = 0; // Windows file time units
    uint64_t counter = 0;  // the clock's counter, 100 ns units

    static ClockReading Now(const ILocalClock& clock);

    // The offset (seconds) of a server whose time was serverTime when the
    // counter read atCounter.
    double OffsetOf(const CNtpTime& serverTime, uint64_t atCounter) const;
    // The time of a server offset seconds from the reading, when the counter
    // reads atCounter.
    CNtpTime TimeAt(double offset, uint64_t atCounter) const;
};
