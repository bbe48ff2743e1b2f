#include "timesync/SyncTimeThread.h"

#include "timesync/HttpsTimeCheck.h"
#include "timesync/NetworkChangeWatch.h"
#include "timesync/NtpSystemTime.h"
#include "timesync/SntpClient.h"
#include "timesync/StepRules.h"
#include "timesync/TimeText.h"

#include <algorithm>

namespace {

typedef ATL::CComCritSecLock<ATL::CComAutoCriticalSection> CSampleLock;

// How long a server that sent the kiss code RATE is not asked.
constexpr uint64_t kRateLimitCounterUnits = 64 * CNtpTime::kFileTimeUnitsPerSecond;
// A sample older than this tells nothing any more: the servers have not
// confirmed it for twenty attempts.
constexpr uint64_t kSampleLifeMilliseconds = 10 * 60 * 1000;
// More than this between the counter's and the tick count's time since the
// sample: the counter stopped (the machine slept) and the sample is behind.
constexpr uint64_t kClocksDisagreeMilliseconds = 1000;

} // namespace

SyncSettings SyncSettings::Internet()
{
    SyncSettings settings{};
    for (size_t i = 0; i < kTimeServerCount; ++i)
        settings.servers[i] = {kTimeServers[i], kSntpPort};
    settings.replyTimeout = CSntpClient::kReceiveTimeout;
    settings.pauseAfterSuccess = 30000;
    settings.pauseAfterFailure = 3000;
    for (const wchar_t* site : kHttpsTimeSites)
        settings.httpsSites.push_back({site, kHttpsPort});
    settings.httpsWhileSilent = 5 * 60 * 1000;
    return settings;
}

CSyncTimeThread::CSyncTimeThread()
    : CSyncTimeThread(SyncSettings::Internet(), CLocalClock::Machine())
{}

CSyncTimeThread::CSyncTimeThread(const SyncSettings& settings, const ILocalClock& clock)
    : m_settings(settings), m_clock(clock),
      m_stopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_askNowEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
{}

CSyncTimeThread::~CSyncTimeThread()
{
    StopAndWait();
}

void CSyncTimeThread::StopAndWait()
{
    if (!IsFinished()) {
        Stop();
        Wait(INFINITE);
    }
}

DWORD CSyncTimeThread::Run()
{
    // An address that comes back (the network reconnects) ends the pause.
    CNetworkChangeWatch network;
    DWORD pause = 0;
    size_t silentTurns = 0;
    for (DWORD attempt = 0; PauseUnlessStopped(pause, network.Event()); ++attempt) {
        if (::WaitForSingleObject(network.Event(), 0) == WAIT_OBJECT_0)
            network.Rearm();
        if (!IsAskable(attempt % kTimeServerCount)) {
            bool anyAskable = false;
            for (size_t server = 0; server < kTimeServerCount; ++server)
                anyAskable = anyAskable || IsAskable(server);
            pause = anyAskable ? 0 : m_settings.pauseAfterFailure;
        } else if (SUCCEEDED(QueryServer(attempt))) {
            silentTurns = 0;
            pause = m_settings.pauseAfterSuccess;
            continue;
        } else {
            pause = m_settings.pauseAfterFailure;
        }
        if (++silentTurns >= kTimeServerCount)
            AskSitesWhileSilent();
    }
    // Stopped: ready for another Start.
    ::ResetEvent(m_stopEvent);
    return 0;
}

bool CSyncTimeThread::AskSitesWhileSilent()
{
    const uint64_t now = m_clock.CounterNow();
    const uint64_t interval = static_cast<uint64_t>(m_settings.httpsWhileSilent) * 10000;
    if (m_settings.httpsSites.empty() || (m_sitesAsked && now - m_sitesAskedAt < interval))
        return false;
    m_sitesAsked = true;
    m_sitesAskedAt = now;

    const ClockReading reading = ClockReading::Now(m_clock);
    CHttpsTimeCheck check(m_settings.httpsSites, m_clock, m_settings.replyTimeout, reading,
                          m_stopEvent);
    if (FAILED(check.Start()))
        return false;
    check.Wait(INFINITE);
    // Shown and set only where the sites alone would move the clock.
    const StepDecision sites = DecideStep(AgreementDecision(), check.Consensus());
    if (sites.verdict != StepVerdict::Step)
        return false;
    // Carried to this moment: a sample is stamped with the tick count as it is stored.
    const uint64_t counterNow = m_clock.CounterNow();
    StoreSample(reading.TimeAt(sites.offset, counterNow), counterNow);
    return true;
}

void CSyncTimeThread::Stop()
{
    ::SetEvent(m_stopEvent);
}

void CSyncTimeThread::AskNow()
{
    ::SetEvent(m_askNowEvent);
}

bool CSyncTimeThread::PauseUnlessStopped(DWORD milliseconds, HANDLE networkChanged) const
{
    if (m_stopEvent == nullptr)
        return false;
    HANDLE events[3] = {m_stopEvent};
    DWORD count = 1;
    for (const HANDLE wake : {static_cast<HANDLE>(m_askNowEvent), networkChanged}) {
        if (wake != nullptr)
            events[count++] = wake;
    }
    const DWORD woken = ::WaitForMultipleObjects(count, events, FALSE, milliseconds);
    return woken == WAIT_TIMEOUT || (woken > WAIT_OBJECT_0 && woken < WAIT_OBJECT_0 + count);
}

HRESULT CSyncTimeThread::QueryServer(DWORD attempt)
{
    const size_t index = attempt % kTimeServerCount;
    if (!IsAskable(index))
        return E_FAIL;
    const SyncServer& server = m_settings.servers[index];
    SntpResult result;
    uint64_t arrivalCounter = 0;
    if (!CSntpClient(m_settings.replyTimeout, m_clock)
             .Query(server.host, result, arrivalCounter, server.port, m_stopEvent)) {
        HeedRefusal(index, ::GetLastError());
        return E_FAIL;
    }

    StoreSample(result.ServerTimeAtArrival(), arrivalCounter);
    return S_OK;
}

bool CSyncTimeThread::IsAskable(size_t server) const
{
    const ServerStanding& standing = m_standing[server];
    return !standing.denied && m_clock.CounterNow() >= standing.notBefore;
}

void CSyncTimeThread::HeedRefusal(size_t server, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED)
        m_standing[server].denied = true;
    else if (error == ERROR_RETRY)
        m_standing[server].notBefore = m_clock.CounterNow() + kRateLimitCounterUnits;
}

void CSyncTimeThread::NotifyOnSample(HWND window, UINT message)
{
    CSampleLock lock(m_sampleLock);
    m_sampleWindow = window;
    m_sampleMessage = message;
}

void CSyncTimeThread::StoreSample(const CNtpTime& serverTime, uint64_t counter)
{
    CSampleLock lock(m_sampleLock);
    m_hasSample = true;
    m_sampleTime = serverTime;
    m_sampleCounter = counter;
    // The tick count now stands for the counter's reading: the answer came
    // in a moment ago, far less than the disagreement allowed.
    m_sampleTicks = m_clock.TicksNow();
    if (m_sampleWindow != nullptr)
        ::PostMessageW(m_sampleWindow, m_sampleMessage, 0, 0);
}

void CSyncTimeThread::ForgetSample()
{
    CSampleLock lock(m_sampleLock);
    m_hasSample = false;
}

bool CSyncTimeThread::IsSampleUsable(uint64_t counterNow, uint64_t ticksNow) const
{
    if (!m_hasSample)
        return false;
    const uint64_t byCounter = (counterNow - m_sampleCounter) / 10000; // milliseconds
    const uint64_t byTicks = ticksNow - m_sampleTicks;
    const uint64_t apart = byCounter > byTicks ? byCounter - byTicks : byTicks - byCounter;
    return apart <= kClocksDisagreeMilliseconds &&
           std::max(byCounter, byTicks) <= kSampleLifeMilliseconds;
}

HRESULT CSyncTimeThread::GetServerTimeUtc(SYSTEMTIME& utc) const
{
    CSampleLock lock(m_sampleLock);
    const uint64_t counterNow = m_clock.CounterNow();
    if (!IsSampleUsable(counterNow, m_clock.TicksNow()))
        return E_FAIL;
    const uint64_t elapsed = counterNow - m_sampleCounter;
    utc = SystemTimeFromNtpTime(
        CNtpTime::FromFileTimeUnits(m_sampleTime.ToFileTimeUnits() + elapsed));
    return S_OK;
}

HRESULT CSyncTimeThread::GetServerTimeLocal(SYSTEMTIME& local) const
{
    SYSTEMTIME utc;
    const HRESULT hr = GetServerTimeUtc(utc);
    if (FAILED(hr))
        return hr;
    // With the time-zone rules for that date, not with today's daylight
    // saving: the server may be months away from our clock.
    if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return E_FAIL;
    return S_OK;
}

HRESULT CSyncTimeThread::GetServerTimeText(std::wstring& text) const
{
    text.clear();
    SYSTEMTIME local;
    const HRESULT hr = GetServerTimeLocal(local);
    if (FAILED(hr))
        return hr;
    text = FormatTimeText(local);
    return S_OK;
}

DWORD CSyncTimeThreadEx::Run()
{
    for (DWORD attempt = 0;; ++attempt) {
        // The back-to-back attempts still end early when the stop event is
        // signalled, but a missing event does not stop them.
        const bool stopped = attempt < kAttemptsBackToBack
                                 ? ::WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0
                                 : !PauseUnlessStopped(m_settings.pauseAfterFailure);
        if (stopped) {
            ::ResetEvent(m_stopEvent);
            return 0;
        }
        if (SUCCEEDED(QueryServer(attempt))) {
            m_answeredServer = attempt % kTimeServerCount;
            m_succeeded = true;
            return 0;
        }
        if ((attempt + 1) % kTimeServerCount == 0 && AskSitesWhileSilent()) {
            m_answeredServer = kTimeServerCount;
            m_succeeded = true;
            return 0;
        }
    }
}

HRESULT CSyncTimeThreadEx::GetServerTimeLocalFileTime(FILETIME& local) const
{
    SYSTEMTIME localTime;
    const HRESULT hr = GetServerTimeLocal(localTime);
    if (FAILED(hr))
        return hr;
    if (!::SystemTimeToFileTime(&localTime, &local))
        return E_FAIL;
    return S_OK;
}
