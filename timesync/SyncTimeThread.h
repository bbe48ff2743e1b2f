#pragma once

#include "platform/CriticalSection.h"
#include "platform/Handle.h"
#include "timesync/LocalClock.h"
#include "timesync/NtpTime.h"
#include "timesync/TimeServers.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <string>

// A time server a sync thread asks.
struct SyncServer
{
    std::wstring host;
    uint16_t port;
};

// Where a sync thread asks for the time and how long it waits. The program
// always uses Internet(); tests point the threads at their own servers.
struct SyncSettings
{
    std::array<SyncServer, kTimeServerCount> servers;
    DWORD replyTimeout;      // milliseconds per query
    DWORD pauseAfterSuccess; // milliseconds
    DWORD pauseAfterFailure; // milliseconds

    // The server table, port 123, 5 s per query, 30 s after a success, 3 s after a failure.
    static SyncSettings Internet();
};

// Asks the time servers in turn, again and again, and keeps the last answer as
// a sample (the server's time when the answer arrived and the monotonic
// counter at that moment), so that the server's current time is known at any
// moment without waiting for the network, whatever happens to our own clock.
class CSyncTimeThread : public WinMod::AWinRunnable
{
public:
    CSyncTimeThread();
    // Ends a running thread at its next pause (after at most the query in
    // progress) and waits for it: the thread uses this object.
    ~CSyncTimeThread() override;

    // At once, then after 30 s following a success or 3 s following a
    // failure, each time the next server. Ends when the stop event is signalled.
    DWORD Run() override;

    // Signals the stop event.
    void Stop();

    // The server's current time, extrapolated from the sample; E_FAIL before the
    // first sample.
    HRESULT GetServerTimeUtc(SYSTEMTIME& utc) const;
    HRESULT GetServerTimeLocal(SYSTEMTIME& local) const;
    // Local time as "YYYY年MM月DD日 hh:mm:ss"; empty on failure.
    HRESULT GetServerTimeText(std::wstring& text) const;

protected:
    CSyncTimeThread(const SyncSettings& settings, const ILocalClock& clock);

    // One query of server (attempt mod 4); stores a sample on success.
    HRESULT QueryServer(DWORD attempt);
    // The server's time at the moment the clock's counter read counter.
    void StoreSample(const CNtpTime& serverTime, uint64_t counter);

    // Ends a running thread at its next pause and waits for it. Every class
    // whose members or overrides the thread uses calls it in its destructor.
    void StopAndWait();

    // Waits on the stop event; false when the loop is to end (the event was
    // signalled or does not exist).
    bool PauseUnlessStopped(DWORD milliseconds) const;

    const SyncSettings m_settings;
    const ILocalClock& m_clock;
    // Auto-reset; null when it could not be created, which ends the loop at its first pause.
    ATL::CHandle m_stopEvent;

private:
    mutable ATL::CComAutoCriticalSection m_sampleLock;
    bool m_hasSample = false;
    CNtpTime m_sampleTime;
    uint64_t m_sampleCounter = 0;
};

// Asks until the first success, then ends: the first seven attempts back to
// back, the following ones 3 s apart.
class CSyncTimeThreadEx : public CSyncTimeThread
{
public:
    CSyncTimeThreadEx() = default;
    ~CSyncTimeThreadEx() override { StopAndWait(); }

    DWORD Run() override;

    // Whether a query succeeded; read it after the thread has ended.
    bool Succeeded() const { return m_succeeded; }
    HRESULT GetServerTimeLocalFileTime(FILETIME& local) const;

protected:
    CSyncTimeThreadEx(const SyncSettings& settings, const ILocalClock& clock)
        : CSyncTimeThread(settings, clock)
    {}

private:
    static constexpr DWORD kAttemptsBackToBack = 7;

    std::atomic<bool> m_succeeded{false};
};
