// Sockets first: the fake time servers need them before windows.h.
#include <winsock2.h>

#include "tests/timesync/FakeSntpServer.h"

#include "app/BootTimeCheck.h"
#include "app/SingleInstance.h"
#include "app/WindowRequest.h"
#include "timesync/SyncTimeThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double kDay = 86400.0;
constexpr double kSilent = std::numeric_limits<double>::quiet_NaN();

// The boot's one-shot thread, asking fake servers on 127.0.0.1.
class LoopbackBootThread : public CSyncTimeThreadEx
{
public:
    explicit LoopbackBootThread(const FakeSntpServer& servers)
        : CSyncTimeThreadEx(Settings(servers), CLocalClock::Machine())
    {}
    ~LoopbackBootThread() override { StopAndWait(); }

private:
    static SyncSettings Settings(const FakeSntpServer& servers)
    {
        SyncSettings settings{};
        for (size_t i = 0; i < settings.servers.size(); ++i)
            settings.servers[i] = {L"127.0.0.1", servers.Port(i)};
        settings.replyTimeout = 300;
        settings.pauseAfterSuccess = 500;
        settings.pauseAfterFailure = 200;
        return settings;
    }
};

struct BootCase
{
    const char* name;
    double ahead[4]; // seconds each server is ahead of this machine; kSilent
    bool reminder;
    size_t requests; // datagrams the servers received in all
};

class BootAgreement : public ::testing::TestWithParam<BootCase>
{};

TEST_P(BootAgreement, ReminderOnlyWhenTheServersAgreeTheClockIsOff)
{
    const BootCase& c = GetParam();
    FakeSntpServer servers(4);
    servers.SetResponder([&](const ReceivedRequest& request) {
        if (std::isnan(c.ahead[request.server]))
            return std::vector<ScriptedReply>();
        return std::vector<ScriptedReply>{{AnswerTo(request, c.ahead[request.server])}};
    });
    LoopbackBootThread thread(servers);
    EXPECT_EQ(CheckClockAtBoot(thread, kBootCheckBudget, nullptr),
              c.reminder ? BootCheckOutcome::ClockOff : BootCheckOutcome::ClockRight);
    // The decision may come before the servers have read the last request.
    servers.WaitForRequests(c.requests, 1000);
    EXPECT_EQ(servers.Requests().size(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, BootAgreement,
    ::testing::Values(
        // The first answer finds the clock right: nobody else is asked.
        BootCase{"FirstFindsTheClockRight", {0, 4 * kDay, 4 * kDay, 4 * kDay}, false, 1},
        BootCase{"LyingFirstServer", {4 * kDay, 0, 0, 0}, false, 4},
        BootCase{"AllFindItOff", {-4 * kDay, -4 * kDay, -4 * kDay, -4 * kDay}, true, 4},
        BootCase{"TwoAgainstTwo", {4 * kDay, 0, 4 * kDay, 0}, false, 4},
        // A lone answer with no HTTPS site to vouch for it raises nothing.
        BootCase{"OthersSilent", {4 * kDay, kSilent, kSilent, kSilent}, false, 4},
        // The first answer comes from server 1; the others are 0, 2 and 3.
        BootCase{"FirstSilentThenALiar", {kSilent, 4 * kDay, 0.5, 0.5}, false, 5}),
    [](const ::testing::TestParamInfo<BootCase>& info) { return info.param.name; });

TEST(BootCheck, GivesUpQuietlyWhenEveryPacketIsDropped)
{
    FakeSntpServer silent(4);
    LoopbackBootThread thread(silent);
    const DWORD started = ::GetTickCount();
    EXPECT_EQ(CheckClockAtBoot(thread, 1500, nullptr), BootCheckOutcome::NoAnswer);
    const DWORD took = ::GetTickCount() - started;
    std::printf("gave up after %lu ms\n", took);
    EXPECT_LT(took, 2500u);
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_FALSE(thread.Succeeded());
    // Nothing more is asked once it has given up.
    const size_t asked = silent.Requests().size();
    ::Sleep(500);
    EXPECT_EQ(silent.Requests().size(), asked);
}

std::wstring SiblingExecutable(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

// The program started by the user while this process, holding the lock
// without a window, runs the boot check against servers that drop every packet.
TEST(BootCheck, AStartByTheUserMeanwhileEndsItForTheWindowAtOnce)
{
    // Held by this thread (perhaps already, by an earlier test of this process).
    const HANDLE lock = ::CreateMutexW(nullptr, FALSE, kSingleInstanceMutexName);
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(::WaitForSingleObject(lock, 0), WAIT_OBJECT_0);
    {
        const CWindowRequest request;
        ASSERT_NE(request.Event(), nullptr);
        EXPECT_FALSE(request.IsAsked());

        std::wstring commandLine = L"\"" + SiblingExecutable(L"timesync.exe") + L"\"";
        STARTUPINFOW startup{sizeof(startup)};
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &process));
        FakeSntpServer silent(4);
        LoopbackBootThread thread(silent);
        const DWORD started = ::GetTickCount();
        EXPECT_EQ(CheckClockAtBoot(thread, 60000, request.Event()), BootCheckOutcome::WindowAsked);
        std::printf("the window was asked for after %lu ms\n", ::GetTickCount() - started);
        EXPECT_TRUE(thread.IsFinished());
        EXPECT_TRUE(request.IsAsked());

        // The later start leaves at once, with 0, as any second start does.
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
        DWORD exitCode = 1;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::ReleaseMutex(lock);
    ::CloseHandle(lock);
}

} // namespace
