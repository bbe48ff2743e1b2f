#include "timesync/HttpsTimeCheck.h"

#include "platform/CriticalSection.h"
#include "timesync/HttpsDateProbe.h"
#include "timesync/NtpTime.h"

#include <memory>

namespace {

typedef ATL::CComCritSecLock<ATL::CComAutoCriticalSection> CIntervalsLock;

constexpr double kUnitsPerSecond = static_cast<double>(CNtpTime::kFileTimeUnitsPerSecond);
// How long before its moment a probe is sent is guessed from the last trip;
// this much earlier again, for the wait's own lateness.
constexpr double kSendLeadSeconds = 0.002;

// The sites' intervals so far, one per site, shared by their threads.
class CSiteIntervals
{
public:
    explicit CSiteIntervals(size_t count) : m_intervals(count) {}

    void Set(size_t site, const OffsetInterval& interval)
    {
        CIntervalsLock lock(m_lock);
        m_intervals[site] = interval;
    }

    void Drop(size_t site) { Set(site, OffsetInterval()); }

    HttpsConsensus Consensus() const
    {
        CIntervalsLock lock(m_lock);
        return FindConsensus(m_intervals);
    }

private:
    mutable ATL::CComAutoCriticalSection m_lock;
    std::vector<OffsetInterval> m_intervals;
};

// Seconds on our clock's line: from the whole second at or before the
// reading, so that a site's whole seconds stay whole on it.
class CClockLine
{
public:
    explicit CClockLine(const ClockReading& reading)
        : m_reading(reading), m_origin(reading.utcUnits - reading.utcUnits % CNtpTime::kFileTimeUnitsPerSecond)
    {}

    double AtCounter(uint64_t counter) const
    {
        const int64_t sinceReading = static_cast<int64_t>(counter - m_reading.counter);
        return (static_cast<double>(m_reading.utcUnits - m_origin) + static_cast<double>(sinceReading)) /
               kUnitsPerSecond;
    }

    double AtDate(uint64_t dateUnits) const
    {
        return static_cast<double>(static_cast<int64_t>(dateUnits - m_origin)) / kUnitsPerSecond;
    }

private:
    const ClockReading m_reading;
    const uint64_t m_origin;
};

// One site's requests, on a thread of its own.
class CSiteRun : public WinMod::AWinRunnable
{
public:
    CSiteRun(const HttpsSite& site, size_t index, size_t count, const ILocalClock& clock,
             DWORD timeout, const CClockLine& line, CSiteIntervals& intervals, HANDLE cancel)
        : m_probe(site, clock, timeout), m_index(index), m_count(count), m_clock(clock),
          m_line(line), m_intervals(intervals), m_cancel(cancel)
    {}

    DWORD Run() override
    {
        OffsetInterval own;
        double trip = 0.0;
        for (size_t request = 0; request < CHttpsTimeCheck::kRequestsPerSite; ++request) {
            if (request > 0 && !WaitForProbeMoment(own, trip))
                return 0;
            HttpsDate answer;
            if (m_probe.Ask(answer) != ERROR_SUCCESS)
                return 0; // what was learnt before stands
            const double sent = m_line.AtCounter(answer.sentCounter);
            const double received = m_line.AtCounter(answer.receivedCounter);
            trip = received - sent;
            const OffsetInterval interval =
                IntervalFromDate(m_line.AtDate(answer.dateUnits), sent, received);
            own = request == 0 ? interval : Intersect(own, interval);
            if (own.IsEmpty()) {
                // Its own answers contradict each other: its clock jumps.
                m_intervals.Drop(m_index);
                return 0;
            }
            m_intervals.Set(m_index, own);
        }
        return 0;
    }

private:
    // Waits until the request is to leave; false when none is to (the sites
    // know enough, or the check is cancelled).
    bool WaitForProbeMoment(const OffsetInterval& own, double trip) const
    {
        const HttpsConsensus together = m_intervals.Consensus();
        const OffsetInterval known = together.IsReached() && !Intersect(together.interval, own).IsEmpty()
                                         ? together.interval
                                         : own;
        if (known.Width() <= CHttpsTimeCheck::kNarrowEnoughSeconds)
            return false;
        const double now = m_line.AtCounter(m_clock.CounterNow());
        const double lead = trip / 2.0 + kSendLeadSeconds;
        const double sendAt = ProbeMoment(ProbeSplit(known, m_index, m_count), now + lead) - lead;
        const double wait = (sendAt - now) * 1000.0;
        const DWORD milliseconds = wait > 0.0 ? static_cast<DWORD>(wait) : 0;
        if (m_cancel == nullptr || ::WaitForSingleObject(m_cancel, milliseconds) == WAIT_TIMEOUT)
            return true;
        // An auto-reset event is spent by this wait: signal it again for the
        // other sites and for the check's owner.
        ::SetEvent(m_cancel);
        return false;
    }

    CHttpsDateProbe m_probe;
    const size_t m_index;
    const size_t m_count;
    const ILocalClock& m_clock;
    const CClockLine& m_line;
    CSiteIntervals& m_intervals;
    const HANDLE m_cancel;
};

} // namespace

CHttpsTimeCheck::CHttpsTimeCheck(const std::vector<HttpsSite>& sites, const ILocalClock& clock,
                                 DWORD timeout, const ClockReading& reading, HANDLE cancel)
    : m_sites(sites), m_clock(clock), m_timeout(timeout), m_reading(reading), m_cancel(cancel)
{}

CHttpsTimeCheck::~CHttpsTimeCheck()
{
    // The thread uses this object.
    Wait(INFINITE);
}

DWORD CHttpsTimeCheck::Run()
{
    const CClockLine line(m_reading);
    CSiteIntervals intervals(m_sites.size());
    std::vector<std::unique_ptr<CSiteRun>> runs;
    std::vector<HANDLE> threads;
    for (size_t i = 0; i < m_sites.size(); ++i) {
        runs.push_back(std::make_unique<CSiteRun>(m_sites[i], i, m_sites.size(), m_clock,
                                                  m_timeout, line, intervals, m_cancel));
        if (SUCCEEDED(runs.back()->Start()))
            threads.push_back(runs.back()->GetThreadHandle());
    }
    for (const HANDLE thread : threads)
        ::WaitForSingleObject(thread, INFINITE);
    m_consensus = intervals.Consensus();
    return 0;
}
