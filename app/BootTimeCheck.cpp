#include "app/BootTimeCheck.h"

namespace {

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

bool IsClockErrorAboveThreshold(const FILETIME& serverTime, const FILETIME& localTime)
{
    const ULONGLONG server = FileTimeValue(serverTime);
    const ULONGLONG local = FileTimeValue(localTime);
    const ULONGLONG difference = server > local ? server - local : local - server;
    return difference > kClockErrorThreshold;
}

// Not built yet: the clock measurement comes with the one-shot sync thread.
// Until then a boot start shows nothing.
int RunBootTimeCheck()
{
    return 0;
}
