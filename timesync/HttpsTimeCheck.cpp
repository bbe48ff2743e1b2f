#include "timesync/HttpsTimeCheck.h"

#include "platform/Handle.h"
#include "timesync/HttpsDateProbe.h"
#include "timesync/NtpTime.h"

#include <process.h>

#include <memory>

namespace {

constexpr double kUnitsPerSecond = static_cast<double>(CNtpTime::kFileTimeUnitsPerSecond);
// How long before its moment a probe is sent is guessed from the last trip;
// this much earlier again, for the wait's own lateness.
constexpr double kSendLeadSeconds = 0.002;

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

HANDLE Duplicate(HANDLE handle)
{
    HANDLE copy = nullptr;
    if (handle != nullptr)
        ::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, FALSE,
                          DUPLICATE_SAME_ACCESS);
    return copy;
}

// One request of one site, sent at a chosen moment on a thread of its own.
// The thread shares this state and everything it uses with the check, so
// that a request the check cancelled may be left to end on its own while
// WinHTTP still waits on the site.
class CRequestRun
{
public:
    // sendAt on the clock's line; the request is not sent when enough or
    // cancel is signalled before then. With a null enough it is sent at once.
    CRequestRun(std::shared_ptr<CHttpsDateProbe> probe, double sendAt, const CClockLine& line,
                HANDLE enough, HANDLE cancel)
        : m_probe(std::move(probe)), m_sendAt(sendAt), m_line(line), m_enough(Duplicate(enough)),
          m_cancel(Duplicate(cancel))
    {}

    // The thread, or null when none could be started.
    static HANDLE Start(const std::shared_ptr<CRequestRun>& run)
    {
        auto held = std::make_unique<std::shared_ptr<CRequestRun>>(run);
        const uintptr_t thread = ::_beginthreadex(nullptr, 0, &CRequestRun::ThreadMain,
                                                  held.get(), 0, nullptr);
        if (thread == 0)
            return nullptr;
        held.release();
        return reinterpret_cast<HANDLE>(thread);
    }

    // Read once the thread has ended.
    bool Sent() const { return m_sent; }
    DWORD Error() const { return m_error; }
    const HttpsDate& Answer() const { return m_answer; }

private:
    static unsigned __stdcall ThreadMain(void* held)
    {
        const std::unique_ptr<std::shared_ptr<CRequestRun>> run(
            static_cast<std::shared_ptr<CRequestRun>*>(held));
        (*run)->Run();
        return 0;
    }

    void Run()
    {
        if (!WaitForMoment())
            return;
        m_sent = true;
        m_error = m_probe->Ask(m_answer);
    }

    bool WaitForMoment() const
    {
        if (m_enough == nullptr)
            return true;
        uint64_t counter = 0;
        if (!m_probe->ReadCounter(counter))
            return false;
        const double wait = (m_sendAt - m_line.AtCounter(counter)) * 1000.0;
        const HANDLE events[] = {m_enough, m_cancel};
        const DWORD woken =
            ::WaitForMultipleObjects(m_cancel != nullptr ? 2 : 1, events, FALSE,
                                     wait > 0.0 ? static_cast<DWORD>(wait) : 0);
        if (woken == WAIT_OBJECT_0 + 1) {
            // An auto-reset event is spent by this wait: signal it again for
            // the other sites and for the check's owner.
            ::SetEvent(m_cancel);
        }
        return woken == WAIT_TIMEOUT;
    }

    const std::shared_ptr<CHttpsDateProbe> m_probe;
    const double m_sendAt;
    const CClockLine m_line;
    const ATL::CHandle m_enough;
    const ATL::CHandle m_cancel;
    bool m_sent = false;
    DWORD m_error = ERROR_SUCCESS;
    HttpsDate m_answer;
};

// What is known of one site so far.
struct SiteState
{
    std::shared_ptr<CHttpsDateProbe> probe;
    OffsetInterval interval; // empty until it answered
    double trip = 0.0;       // seconds, of its last answer
    bool askable = true;     // answered every request so far, consistently
};

std::vector<OffsetInterval> Intervals(const std::vector<SiteState>& sites)
{
    std::vector<OffsetInterval> intervals;
    for (const SiteState& site : sites)
        intervals.push_back(site.interval);
    return intervals;
}

// What a request brought to its site: a failed request ends its asking, what
// was learnt before stands; answers that contradict the site's earlier ones
// (its clock jumps) drop it.
void Take(SiteState& site, const CRequestRun& run, const CClockLine& line, bool first)
{
    if (run.Error() != ERROR_SUCCESS) {
        site.askable = false;
        return;
    }
    const HttpsDate& answer = run.Answer();
    const double sent = line.AtCounter(answer.sentCounter);
    const double received = line.AtCounter(answer.receivedCounter);
    const OffsetInterval interval = IntervalFromDate(line.AtDate(answer.dateUnits), sent, received);
    site.trip = received - sent;
    site.interval = first ? interval : Intersect(site.interval, interval);
    if (site.interval.IsEmpty()) {
        site.interval = OffsetInterval();
        site.askable = false;
    }
}

// Waits for every request's thread; false when cancel was signalled first.
// Then every site's request is cancelled and the threads still waiting on a
// site are left to end on their own.
bool WaitForRequests(std::vector<HANDLE> threads, HANDLE cancel, std::vector<SiteState>& sites)
{
    while (!threads.empty() && cancel != nullptr) {
        std::vector<HANDLE> events(threads);
        events.push_back(cancel);
        const DWORD woken = ::WaitForMultipleObjects(static_cast<DWORD>(events.size()),
                                                     events.data(), FALSE, INFINITE);
        const size_t index = woken - WAIT_OBJECT_0;
        if (index < threads.size()) {
            threads.erase(threads.begin() + index);
            continue;
        }
        if (index != threads.size())
            break;
        // An auto-reset event is spent by this wait: signal it again for
        // the check's owner.
        ::SetEvent(cancel);
        for (SiteState& site : sites)
            site.probe->Cancel();
        return false;
    }
    for (const HANDLE thread : threads)
        ::WaitForSingleObject(thread, INFINITE);
    return true;
}

bool IsSignalled(HANDLE event)
{
    return event != nullptr && ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

} // namespace

CHttpsTimeCheck::CHttpsTimeCheck(const std::vector<HttpsSite>& sites, const ILocalClock& clock,
                                 DWORD timeout, const ClockReading& reading, HANDLE cancel)
    : m_sites(sites), m_clock(clock), m_timeout(timeout), m_reading(reading), m_cancel(cancel),
      m_enough(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{}

void CHttpsTimeCheck::StopNarrowing()
{
    ::SetEvent(m_enough);
}

CHttpsTimeCheck::~CHttpsTimeCheck()
{
    // The thread uses this object.
    Wait(INFINITE);
}

DWORD CHttpsTimeCheck::Run()
{
    const CClockLine line(m_reading);
    std::vector<SiteState> sites(m_sites.size());
    for (size_t i = 0; i < m_sites.size(); ++i)
        sites[i].probe = std::make_shared<CHttpsDateProbe>(m_sites[i], m_clock, m_timeout);

    // Round by round, every site at once: each round's moments are chosen
    // from all that the round before brought.
    for (size_t round = 0; round < kRequestsPerSite; ++round) {
        const HttpsConsensus together = FindConsensus(Intervals(sites));
        if (round > 0 && (IsSignalled(m_enough) || IsSignalled(m_cancel) || !together.IsReached() ||
                          together.interval.Width() <= kNarrowEnoughSeconds))
            break;
        const double now = line.AtCounter(m_clock.CounterNow());
        std::vector<std::shared_ptr<CRequestRun>> runs(sites.size());
        std::vector<ATL::CHandle> threads(sites.size());
        std::vector<HANDLE> started;
        for (size_t i = 0; i < sites.size(); ++i) {
            SiteState& site = sites[i];
            if (!site.askable)
                continue;
            double sendAt = now;
            HANDLE enough = nullptr;
            if (round > 0) {
                enough = m_enough;
                // A site that does not share the others' interval narrows its own.
                const OffsetInterval known =
                    Intersect(together.interval, site.interval).IsEmpty() ? site.interval
                                                                           : together.interval;
                const double lead = site.trip / 2.0 + kSendLeadSeconds;
                sendAt = ProbeMoment(ProbeSplit(known, i, sites.size()), now + lead) - lead;
            }
            runs[i] = std::make_shared<CRequestRun>(site.probe, sendAt, line, enough, m_cancel);
            threads[i].Attach(CRequestRun::Start(runs[i]));
            if (threads[i] != nullptr)
                started.push_back(threads[i]);
            else
                runs[i].reset();
        }
        if (!WaitForRequests(started, m_cancel, sites))
            break;
        for (size_t i = 0; i < sites.size(); ++i) {
            if (runs[i] != nullptr && runs[i]->Sent())
                Take(sites[i], *runs[i], line, round == 0);
        }
    }
    m_consensus = FindConsensus(Intervals(sites));
    return 0;
}
