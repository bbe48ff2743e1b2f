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
#include <vector>

// Where a sync thread asks for the time and how long it waits. The program
// always uses Internet(); tests point the threads at their own servers.
struct SyncSettings
{
    std::array<SyncServer, kTimeServerCount> servers;
    DWORD replyTimeout;      // milliseconds per query
    DWORD pauseAfterSuccess; // milliseconds
    DWORD pauseAfterFailure; // milliseconds
    // The HTTPS sites whose Date vouches for the servers, asked with the
    // same wait; none in tests that need no witness.
    std::vector<HttpsSite> httpsSites;
    // While the servers stay silent, the sites are asked at most this often (milliseconds).
    DWORD httpsWhileSilent;

    // The server table, port 123, 5 s per query, 30 s after a success, 3 s
    // after a failure; the site table, port 443, every 5 minutes while the
    // servers are silent.
    static SyncSettings Internet();
};

// Asks the time servers in turn, again and again, and keeps the last answer as
// a sample (the server's time when the answer arrived and the monotonic
// counter at that moment), so that the server's current time is known at any
// moment without waiting for the network, whatever happens to our own clock.
// A sample is given up once it is 10 minutes old, when the counter and the
// tick count disagree on the time since it by more than a second (the
// counter stopped while the machine slept), and when told to.
class CSyncTimeThread : public WinMod::AWinRunnable
{
public:
    CSyncTimeThread();
    // Ends a running thread at its next pause (after at most the query in
    // progress) and waits for it: the thread uses this object.
    ~CSyncTimeThread() override;

    // At once, then after 30 s following a success or 3 s following a
    // failure, or at once when asked to or when the machine's network
    // changes, each time the next server. A server that sent the kiss code
    // DENY or RSTR is left out for the rest of the run, one that sent RATE for
    // 64 s; their turns pass at once to the next server. When a whole round
    // of the four brings no answer, the HTTPS sites are asked instead, at
    // most once in httpsWhileSilent, and their time is the sample until a
    // server answers again. Ends when the stop event is signalled.
    DWORD Run() override;

    // Signals the stop event: a query in flight, its name look-up included,
    // ends at once, and so does the loop.
    void Stop();
    // Ends the pause at once: the next server is asked now (the machine has
    // woken, or its network has come back).
    void AskNow();
    // Gives the sample up: the machine is going to sleep or has woken.
    void ForgetSample();

    // From now on, each stored sample posts message (no parameters) to window;
    // a null window ends that. The thread knows nothing else of the window.
    void NotifyOnSample(HWND window, UINT message);

    // Where the thread asks, and the clock it reads.
    const SyncSettings& Settings() const { return m_settings; }
    const ILocalClock& Clock() const { return m_clock; }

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
    // False while the server is left out after a kiss code.
    bool IsAskable(size_t server) const;
    // Asks the HTTPS sites unless they were asked less than httpsWhileSilent
    // ago; true when their time was stored as the sample.
    bool AskSitesWhileSilent();

    // Ends a running thread at its next pause and waits for it. Every class
    // whose members or overrides the thread uses calls it in its destructor.
    void StopAndWait();

    // Waits on the stop event, or until asked to ask now or until the
    // network event (may be null) is signalled; false when the loop is to end
    // (the stop event was signalled or does not exist).
    bool PauseUnlessStopped(DWORD milliseconds, HANDLE networkChanged = nullptr) const;

    const SyncSettings m_settings;
    const ILocalClock& m_clock;
    // Manual-reset, so that a query it cancels leaves it set for the loop;
    // null when it could not be created, which ends the loop at its first pause.
    ATL::CHandle m_stopEvent;
    // Auto-reset; set by AskNow.
    ATL::CHandle m_askNowEvent;

private:
    // What a server's kiss codes asked of us; used by the thread alone.
    struct ServerStanding
    {
        bool denied = false;
        uint64_t notBefore = 0; // the counter before which it is not asked
    };

    void HeedRefusal(size_t server, DWORD error);
    // Whether the sample still tells the server's time; under the lock.
    bool IsSampleUsable(uint64_t counterNow, uint64_t ticksNow) const;

    std::array<ServerStanding, kTimeServerCount> m_standing;
    bool m_sitesAsked = false;
    uint64_t m_sitesAskedAt = 0; // the counter then
    mutable ATL::CComAutoCriticalSection m_sampleLock;
    HWND m_sampleWindow = nullptr;
    UINT m_sampleMessage = 0;
    bool m_hasSample = false;
    CNtpTime m_sampleTime;
    uint64_t m_sampleCounter = 0;
    uint64_t m_sampleTicks = 0;
};

// Asks until the first success, then ends: the first seven attempts back to
// back, the following ones 3 s apart; after each silent round of the four
// servers, the HTTPS sites as the polling thread asks them.
class CSyncTimeThreadEx : public CSyncTimeThread
{
public:
    CSyncTimeThreadEx() = default;
    ~CSyncTimeThreadEx() override { StopAndWait(); }

    DWORD Run() override;

    // Whether a query succeeded, and which server answered (kTimeServerCount
    // when the HTTPS sites did, the servers being silent); read them after
    // the thread has ended.
    bool Succeeded() const { return m_succeeded; }
    size_t AnsweredServer() const { return m_answeredServer; }
    HRESULT GetServerTimeLocalFileTime(FILETIME& local) const;

protected:
    CSyncTimeThreadEx(const SyncSettings& settings, const ILocalClock& clock)
        : CSyncTimeThread(settings, clock)
    {}

private:
    static constexpr DWORD kAttemptsBackToBack = 7;

    std::atomic<bool> m_succeeded{false};
    std::atomic<size_t> m_answeredServer{0};
};
