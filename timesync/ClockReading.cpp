/*
 * Converts between server times and offsets against one joint reading of wall clock and counter;
 * TimeAt undoes OffsetOf, apart from rounding the offset to whole units.
 */
#include "timesync/ClockReading.h"

#include <cmath>

ClockReading ClockReading::Now(const ILocalClock& clock)
{
    ClockReading reading;
    reading.counter = clock.CounterNow();
    reading.utcUnits = clock.UtcNow().ToFileTimeUnits();
    return reading;
}

double ClockReading::OffsetOf(const CNtpTime& serverTime, uint64_t atCounter) const
{
    // Signed, so a counter before the reading counts back. For example, a reading at counter 1000
    // and file time U with server time U + 20,000,500 at counter 1500 gives an offset of
    // 20,000,000 units, 2 s.
    const int64_t sinceReading = static_cast<int64_t>(atCounter - counter);
    const int64_t serverAtReading =
        static_cast<int64_t>(serverTime.ToFileTimeUnits()) - sinceReading;
    return static_cast<double>(serverAtReading - static_cast<int64_t>(utcUnits)) /
           static_cast<double>(CNtpTime::kFileTimeUnitsPerSecond);
}

CNtpTime ClockReading::TimeAt(double offset, uint64_t atCounter) const
{
    const int64_t sinceReading = static_cast<int64_t>(atCounter - counter);
    const int64_t offsetUnits = std::llround(offset * CNtpTime::kFileTimeUnitsPerSecond);
    return CNtpTime::FromFileTimeUnits(
        static_cast<uint64_t>(static_cast<int64_t>(utcUnits) + sinceReading + offsetUnits));
}
