#include "app/BootTimeCheck.h"

#include "app/TimeReminder.h"
#include "timesync/NtpSystemTime.h"
#include "timesync/ParallelSntpQuery.h"
#include "timesync/ServerAgreement.h"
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
    const CNtpTime now = thread.Clock().UtcNow();
    const double firstOffset = NtpTimeFromSystemTime(serverUtc).SecondsSince(now);
    if (!IsOffsetAboveThreshold(now, firstOffset))
        return false;

    // One server alone must not raise the reminder: ask the others.
    const SyncSettings& settings = thread.Settings();
    std::vector<SyncServer> others;
    for (size_t i = 0; i < settings.servers.size(); ++i) {
        if (i != thread.AnsweredServer())
            others.push_back(settings.servers[i]);
    }
    std::vector<double> offsets = {firstOffset};
    const CParallelSntpQuery query(settings.replyTimeout, thread.Clock());
    for (const ServerAnswer& answer : query.Ask(others, nullptr))
        offsets.push_back(answer.result.clockOffset);
    const AgreementDecision decision = DecideOffset(offsets);
    return (decision.kind == AgreementKind::Single || decision.kind == AgreementKind::Agreed) &&
           IsOffsetAboveThreshold(thread.Clock().UtcNow(), decision.offset);
}

int RunBootTimeCheck()
{
    CSyncTimeThreadEx thread;
    return IsClockErrorConfirmed(thread) ? ShowTimeReminder() : 0;
}
