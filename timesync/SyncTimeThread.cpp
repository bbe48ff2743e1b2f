#include "timesync/SyncTimeThread.h"

#include "timesync/NtpSystemTime.h"
#include "timesync/SntpClient.h"
#include "timesync/TimeText.h"

namespace {

typedef ATL::CComCritSecLock<ATL::CComAutoCriticalSection> CSampleLock;

} // namespace

SyncSettings SyncSettings::Internet()
{
    SyncSettings settings{};
    for (size_t i = 0; i < kTimeServerCount; ++i)
        settings.servers[i] = {kTimeServers[i], kSntpPort};
    settings.replyTimeout = CSntpClient::kReceiveTimeout;
    settings.pauseAfterSuccess = 30000;
    settings.pauseAfterFailure = 3000;
    return settings;
}

CSyncTimeThread::CSyncTimeThread()
    : CSyncTimeThread(SyncSettings::Internet(), CLocalClock::Machine())
{}

CSyncTimeThread::CSyncTimeThread(const SyncSettings& settings, const ILocalClock& clock)
    : m_settings(settings), m_clock(clock),
      m_stopEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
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
    DWORD pause = 0;
    for (DWORD attempt = 0; PauseUnlessStopped(pause); ++attempt) {
        pause = SUCCEEDED(QueryServer(attempt)) ? m_settings.pauseAfterSuccess
                                                : m_settings.pauseAfterFailure;
    }
    return 0;
}

void CSyncTimeThread::Stop()
{
    ::SetEvent(m_stopEvent);
}

bool CSyncTimeThread::PauseUnlessStopped(DWORD milliseconds) const
{
    return ::WaitForSingleObject(m_stopEvent, milliseconds) == WAIT_TIMEOUT;
}

HRESULT CSyncTimeThread::QueryServer(DWORD attempt)
{
    const SyncServer& server = m_settings.servers[attempt % kTimeServerCount];
    SntpResult result;
    uint64_t arrivalCounter = 0;
    if (!CSntpClient(m_settings.replyTimeout, m_clock)
             .Query(server.host, result, arrivalCounter, server.port))
        return E_FAIL;

    StoreSample(result.ServerTimeAtArrival(), arrivalCounter);
    return S_OK;
}

void CSyncTimeThread::StoreSample(const CNtpTime& serverTime, uint64_t counter)
{
    CSampleLock lock(m_sampleLock);
    m_hasSample = true;
    m_sampleTime = serverTime;
    m_sampleCounter = counter;
}

HRESULT CSyncTimeThread::GetServerTimeUtc(SYSTEMTIME& utc) const
{
    CSampleLock lock(m_sampleLock);
    if (!m_hasSample)
        return E_FAIL;
    const uint64_t elapsed = m_clock.CounterNow() - m_sampleCounter;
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
    FILETIME utcTime;
    FILETIME localTime;
    if (!::SystemTimeToFileTime(&utc, &utcTime) ||
        !::FileTimeToLocalFileTime(&utcTime, &localTime) ||
        !::FileTimeToSystemTime(&localTime, &local))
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
        if (attempt < kAttemptsBackToBack) {
            if (::WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0)
                return 0;
        } else if (!PauseUnlessStopped(m_settings.pauseAfterFailure)) {
            return 0;
        }
        if (SUCCEEDED(QueryServer(attempt))) {
            m_succeeded = true;
            return 0;
        }
    }
}

HRESULT CSyncTimeThreadEx::GetServerTimeLocalFileTime(FILETIME& local) const
{
    SYSTEMTIME utc;
    const HRESULT hr = GetServerTimeUtc(utc);
    if (FAILED(hr))
        return hr;
    FILETIME utcTime;
    if (!::SystemTimeToFileTime(&utc, &utcTime) || !::FileTimeToLocalFileTime(&utcTime, &local))
        return E_FAIL;
    return S_OK;
}
