#pragma once

#include "platform/Handle.h"
#include "timesync/ClockReading.h"
#include "timesync/LocalClock.h"
#include "timesync/OffsetInterval.h"
#include "timesync/TimeServers.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <vector>

// Asks every HTTPS site at once, each request on a thread of its own, and
// brings their answers together. A site is asked up to kRequestsPerSite
// times, in rounds: the first answers hold the offset to a second or so;
// each further request is timed so that the site's second changes while it
// is on its way, at a point of the interval the sites know together that
// differs from site to site, so that one round of several sites cuts it into
// several pieces. The rounds end when the sites together know the offset to
// kNarrowEnoughSeconds, or when the owner has heard enough elsewhere. A
// site's second changes once a second, so each further round may wait up to
// a second. Offsets are the sites' time at reading.counter minus
// reading.utcUnits.
class CHttpsTimeCheck : public WinMod::AWinRunnable
{
public:
    static constexpr size_t kRequestsPerSite = 4;
    static constexpr double kNarrowEnoughSeconds = 0.05;

    // cancel (may be null) ends the check at once, requests on their way
    // included, with what is known; it is left signalled.
    CHttpsTimeCheck(const std::vector<HttpsSite>& sites, const ILocalClock& clock, DWORD timeout,
                    const ClockReading& reading, HANDLE cancel);
    ~CHttpsTimeCheck() override;

    DWORD Run() override;

    // No further requests once the ones on their way are answered: the
    // sites' first answers are enough to vouch for an SNTP answer, and the
    // narrowing is for when the sites alone are to tell the time. From any
    // thread.
    void StopNarrowing();

    // Read once the thread has ended.
    const HttpsConsensus& Consensus() const { return m_consensus; }

private:
    const std::vector<HttpsSite> m_sites;
    const ILocalClock& m_clock;
    const DWORD m_timeout;
    const ClockReading m_reading;
    const HANDLE m_cancel;
    ATL::CHandle m_enough; // manual-reset; set by StopNarrowing
    HttpsConsensus m_consensus;
};
