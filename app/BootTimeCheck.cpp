#include "app/BootTimeCheck.h"

#include "app/TimeReminder.h"
#include "app/WindowRequest.h"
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

BootCheckOutcome CheckClockAtBoot(CSyncTimeThreadEx& thread, DWORD budget, HANDLE windowAsked)
{
    if (FAILED(thread.Start()))
        return BootCheckOutcome::NoAnswer;
    // No window exists yet: nothing needs pumping while the thread asks the
    // servers, until the first of them answers.
    const HANDLE waits[] = {thread.GetThreadHandle(), windowAsked};
    const DWORD woken =
        ::WaitForMultipleObjects(windowAsked != nullptr ? 2 : 1, waits, FALSE, budget);
    if (woken != WAIT_OBJECT_0) {
        // Stopping cancels the query in flight: the thread ends at once.
        thread.Stop();
        thread.Wait(INFINITE);
        return woken == WAIT_OBJECT_0 + 1 ? BootCheckOutcome::WindowAsked
                                          : BootCheckOutcome::NoAnswer;
    }
    SYSTEMTIME serverUtc;
    if (!thread.Succeeded() || FAILED(thread.GetServerTimeUtc(serverUtc)))
        return BootCheckOutcome::NoAnswer;
    const ILocalClock& clock = thread.Clock();
    const ClockReading reading = ClockReading::Now(clock);
    const double firstOffset = reading.OffsetOf(NtpTimeFromSystemTime(serverUtc), reading.counter);
    const CNtpTime now = clock.UtcNow();
    if (!IsOffsetAboveThreshold(now, firstOffset))
        return BootCheckOutcome::ClockRight;

    // One answer alone must not raise the reminder: ask the other servers,
    // and the HTTPS sites beside them, and find the clock off only as far as
    // "立即同步" would step it.
    const SyncSettings& settings = thread.Settings();
    CHttpsTimeCheck https(settings.httpsSites, clock, settings.replyTimeout, reading, windowAsked);
    const bool checking = SUCCEEDED(https.Start());
    std::vector<SyncServer> others;
    for (size_t i = 0; i < settings.servers.size(); ++i) {
        if (i != thread.AnsweredServer())
            others.push_back(settings.servers[i]);
    }
    // The first answer came from the sites when the servers were silent.
    std::vector<double> offsets;
    if (thread.AnsweredServer() < settings.servers.size())
        offsets.push_back(firstOffset);
    const CParallelSntpQuery query(settings.replyTimeout, clock);
    for (const ServerAnswer& answer : query.Ask(others, windowAsked))
        offsets.push_back(reading.OffsetOf(answer.result.ServerTimeAtArrival(), answer.arrivalCounter));
    if (!offsets.empty())
        https.StopNarrowing();
    https.Wait(INFINITE);
    if (windowAsked != nullptr && ::WaitForSingleObject(windowAsked, 0) == WAIT_OBJECT_0)
        return BootCheckOutcome::WindowAsked;
    const StepDecision decision =
        DecideStep(DecideOffset(offsets), checking ? https.Consensus() : HttpsConsensus());
    const bool off =
        decision.verdict == StepVerdict::Step && IsOffsetAboveThreshold(now, decision.offset);
    return off ? BootCheckOutcome::ClockOff : BootCheckOutcome::ClockRight;
}

int RunBootTimeCheck()
{
    const CWindowRequest request;
    CSyncTimeThreadEx thread;
    const BootCheckOutcome outcome = CheckClockAtBoot(thread, kBootCheckBudget, request.Event());
    const bool fixNow = outcome == BootCheckOutcome::ClockOff && ShowTimeReminder() != 0;
    // A start by the user counts however the check ended, even just as it did.
    return fixNow || outcome == BootCheckOutcome::WindowAsked || request.IsAsked() ? 1 : 0;
}
