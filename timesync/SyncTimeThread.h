#pragma once

#include "platform/CriticalSection.h"
#include "platform/Handle.h"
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
// a sample (UTC time and the tick count it was taken at), so that the server's
// current time is known at any moment without waiting for the network.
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
    // first sample and while the tick count has wrapped since it was taken.
    HRESULT GetServerTimeUtc(SYSTEMTIME& utc) const;
    HRESULT GetServerTimeLocal(SYSTEMTIME& local) const;
    // Local time as "YYYY年MM月DD日 hh:mm:ss"; empty on failure.
    HRESULT GetServerTimeText(std::wstring& text) const;

protected:
    explicit CSyncTimeThread(const SyncSettings& settings);

    // One query of server (attempt mod 4); stores a sample on success.
    HRESULT QueryServer(DWORD attempt);
    void StoreSample(const SYSTEMTIME& utc);

    // Ends a running thread at its next pause and waits for it. Every class
    // whose members or overrides the thread uses calls it in its destructor.
    void StopAndWait();

    // The millisecond tick count samples are stamped and aged with.
    virtual DWORD CurrentTick() const { return ::GetTickCount(); }

    // Waits on the stop event; false when the loop is to end (the event was
    // signalled or does not exist).
    bool PauseUnlessStopped(DWORD milliseconds) const;

    const SyncSettings m_settings;
    // Auto-reset; null when it could not be created, which ends the loop at its first pause.
    ATL::CHandle m_stopEvent;

private:
    mutable ATL::CComAutoCriticalSection m_sampleLock;
    DWORD m_sampleTick = 0; // 0: no sample yet
    SYSTEMTIME m_sampleTime{};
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
    explicit CSyncTimeThreadEx(const SyncSettings& settings) : CSyncTimeThread(settings) {}

private:
    static constexpr DWORD kAttemptsBackToBack = 7;

    std::atomic<bool> m_succeeded{false};
};
