#pragma once

#include "timesync/ClockReading.h"
#include "timesync/LocalClock.h"
#include "timesync/OffsetInterval.h"
#include "timesync/TimeServers.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <vector>

// Asks every HTTPS site at once, each on a thread of its own, and brings
// their answers together. A site is asked up to kRequestsPerSite times: the
// first answer holds the offset to a second or so; each further request is
// timed so that the site's second changes while it is on its way, at a point
// of the interval the sites know together that differs from site to site,
// until the sites together know the offset to kNarrowEnoughSeconds.
// Offsets are the sites' time at reading.counter minus reading.utcUnits.
class CHttpsTimeCheck : public WinMod::AWinRunnable
{
public:
    static constexpr size_t kRequestsPerSite = 4;
    static constexpr double kNarrowEnoughSeconds = 0.05;

    // cancel (may be null) ends the check at its next pause, with what is known.
    CHttpsTimeCheck(const std::vector<HttpsSite>& sites, const ILocalClock& clock, DWORD timeout,
                    const ClockReading& reading, HANDLE cancel);
    ~CHttpsTimeCheck() override;

    DWORD Run() override;

    // Read once the thread has ended.
    const HttpsConsensus& Consensus() const { return m_consensus; }

private:
    const std::vector<HttpsSite> m_sites;
    const ILocalClock& m_clock;
    const DWORD m_timeout;
    const ClockReading m_reading;
    const HANDLE m_cancel;
    HttpsConsensus m_consensus;
};
