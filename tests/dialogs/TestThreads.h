#pragma once

#include "tests/timesync/FakeSntpServer.h"
#include "timesync/SyncTimeThread.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <atomic>

// A sync thread that asks fake servers on 127.0.0.1 with short waits: entry i
// of the table is fake server i, or the only one. It reads the given clock.
class LoopbackSyncThread : public CSyncTimeThread
{
public:
    LoopbackSyncThread(const FakeSntpServer& servers, const ILocalClock& clock)
        : CSyncTimeThread(Settings(servers), clock)
    {}
    ~LoopbackSyncThread() override { StopAndWait(); }

private:
    static SyncSettings Settings(const FakeSntpServer& servers)
    {
        SyncSettings settings{};
        for (size_t i = 0; i < settings.servers.size(); ++i)
            settings.servers[i] = {L"127.0.0.1", servers.Port(i % servers.Count())};
        settings.replyTimeout = 300;
        settings.pauseAfterSuccess = 500;
        settings.pauseAfterFailure = 200;
        return settings;
    }
};

// Stands in for the repair of the time service: touches no service, counts
// its runs and keeps running until the test lets it end.
class HeldRepair : public WinMod::AWinRunnable
{
public:
    HeldRepair() : m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldRepair() override
    {
        Release();
        Wait(INFINITE);
        ::CloseHandle(m_release);
    }

    DWORD Run() override
    {
        ++runs;
        ::WaitForSingleObject(m_release, INFINITE);
        return 0;
    }
    void Release() { ::SetEvent(m_release); }

    std::atomic<int> runs{0};

private:
    HANDLE m_release;
};
