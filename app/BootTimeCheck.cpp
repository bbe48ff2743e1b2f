#include "app/BootTimeCheck.h"

#include "app/TimeReminder.h"
#include "timesync/HttpsTimeCheck.h"
#include "timesync/NtpSystemTime.h"
#include "timesync/ParallelSntpQuery.h"
#include "timesync/ServerAgreement.h"
#include "timesync/StepRules.h"
#include "timesync/SyncTimeThread.h"

#include <vector>

namespace {

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool IsOffsetAboveThreshold(const CNtpTime& now, double offset)
{
    return IsClockErrorAboveThreshold(FileTimeFromNtpTime(now.AddSeconds(offset)),
                                      FileTimeFromNtpTime(now));
}

} // namespace

bool IsClockErrorAboveThreshold(const FILETIME& serverTime, const FILETIME& localTime)
{
    const ULONGLONG server = FileTimeValue(serverTime);
    const ULONGLONG local = FileTimeValue(localTime);
    const ULONGLONG difference = server > local ? server - local : local - server;
    return difference > kClockErrorThreshold;
}

bool IsClockErrorConfirmed(CSyncTimeThreadEx& thread)
{
    if (FAILED(thread.Start()))
        return false;
    // No window exists yet: nothing needs pumping while the thread asks the
    // servers, until the first of them answers.
    thread.Wait(INFINITE);
    SYSTEMTIME serverUtc;
    if (!thread.Succeeded() || FAILED(thread.GetServerTimeUtc(serverUtc)))
        return false;
    const ILocalClock& clock = thread.Clock();
    const ClockReading reading = ClockReading::Now(clock);
    const double firstOffset = reading.OffsetOf(NtpTimeFromSystemTime(serverUtc), reading.counter);
    const CNtpTime now = clock.UtcNow();
    if (!IsOffsetAboveThreshold(now, firstOffset))
        return false;

    // One answer alone must not raise the reminder: ask the other servers,
    // and the HTTPS sites beside them, and move only as the clock would be.
    const SyncSettings& settings = thread.Settings();
    CHttpsTimeCheck https(settings.httpsSites, clock, settings.replyTimeout, reading, nullptr);
    const bool checking = SUCCEEDED(https.Start());
    std::vector<SyncServer> others;
    for (size_t i = 0; i < settings.servers.size(); ++i) {
        if (i != thread.AnsweredServer())
            others.push_back(settings.servers[i]);
    }
    std::vector<double> offsets;
    if (thread.AnsweredServer() < settings.servers.size())
        offsets.push_back(firstOffset);
    const CParallelSntpQuery query(settings.replyTimeout, clock);
    for (const ServerAnswer& answer : query.Ask(others, nullptr))
        offsets.push_back(reading.OffsetOf(answer.result.ServerTimeAtArrival(), answer.arrivalCounter));
    if (!offsets.empty())
        https.StopNarrowing();
    https.Wait(INFINITE);
    const StepDecision decision =
        DecideStep(DecideOffset(offsets), checking ? https.Consensus() : HttpsConsensus());
    return decision.verdict == StepVerdict::Step && IsOffsetAboveThreshold(now, decision.offset);
}

int RunBootTimeCheck()
{
    CSyncTimeThreadEx thread;
    return IsClockErrorConfirmed(thread) ? ShowTimeReminder() : 0;
}
