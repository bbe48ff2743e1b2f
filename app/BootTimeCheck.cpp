#include "app/BootTimeCheck.h"

#include "app/TimeReminder.h"
#include "timesync/SyncTimeThread.h"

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

int RunBootTimeCheck()
{
    int result = 0;
    CSyncTimeThreadEx thread;
    thread.Start();
    // No window exists yet: nothing needs pumping while the thread asks the
    // servers, until the first of them answers.
    thread.Wait(INFINITE);
    if (!thread.Succeeded())
        return result;

    FILETIME server{};
    thread.GetServerTimeLocalFileTime(server);
    FILETIME utcNow{};
    FILETIME localNow{};
    ::GetSystemTimeAsFileTime(&utcNow);
    ::FileTimeToLocalFileTime(&utcNow, &localNow);
    if (IsClockErrorAboveThreshold(server, localNow))
        result = ShowTimeReminder();
    return result;
}
