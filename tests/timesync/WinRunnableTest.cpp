/*
 * Tests the AWinRunnable thread wrapper through GatedRunnable, whose Run blocks on a manual-reset
 * event that the test sets. Covered are the state before any Start, Run on a thread of its own
 * with its return value as the exit code, and a second Start refused while running but accepted
 * once the thread ended.
 */
#include "timesync/WinRunnable.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs until released; records what its thread saw.
class GatedRunnable : public WinMod::AWinRunnable
{
public:
    DWORD Run() override
    {
        ++runs;
        ranOnThread = ::GetCurrentThreadId();
        // Comparing the stored handle's thread id with Run's own shows the handle was set before
        // Run began.
        handleStoredBeforeRun = ::GetThreadId(GetThreadHandle()) == ranOnThread;
        ::WaitForSingleObject(release, INFINITE);
        // Exit codes trace runs: 0x1234 + 1 = 0x1235 after the first run, 0x1236 after the second.
        return 0x1234 + runs;
    }

    // Manual-reset and never reset, so the restarted Run passes its wait at once.
    ATL::CHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> runs{0};
    std::atomic<DWORD> ranOnThread{0};
    std::atomic<bool> handleStoredBeforeRun{false};
};

TEST(WinRunnable, NeverStarted)
{
    GatedRunnable runnable;
    EXPECT_EQ(runnable.GetThreadHandle(), nullptr);
    EXPECT_TRUE(runnable.IsFinished());
    EXPECT_EQ(runnable.Wait(0), WAIT_FAILED);
}

TEST(WinRunnable, RunsOnItsOwnThreadAndEndsWithRunsResult)
{
    GatedRunnable runnable;
    ASSERT_EQ(runnable.Start(), S_OK);
    ASSERT_NE(runnable.GetThreadHandle(), nullptr);
    EXPECT_FALSE(runnable.IsFinished());
    EXPECT_EQ(runnable.Wait(50), static_cast<DWORD>(WAIT_TIMEOUT));

    ::SetEvent(runnable.release);
    ASSERT_EQ(runnable.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(runnable.IsFinished());
    EXPECT_NE(runnable.ranOnThread, ::GetCurrentThreadId());
    EXPECT_TRUE(runnable.handleStoredBeforeRun);

    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(runnable.GetThreadHandle(), &exitCode));
    EXPECT_EQ(exitCode, 0x1235u);
}

TEST(WinRunnable, RefusesToStartWhileRunningAndRestartsAfterwards)
{
    GatedRunnable runnable;
    ASSERT_EQ(runnable.Start(), S_OK);
    const HANDLE first = runnable.GetThreadHandle();

    // Refused while the first thread waits, leaving that thread's handle in place.
    EXPECT_EQ(runnable.Start(), static_cast<HRESULT>(0x800704DF));
    EXPECT_EQ(runnable.GetThreadHandle(), first);
    EXPECT_FALSE(runnable.IsFinished());

    ::SetEvent(runnable.release);
    ASSERT_EQ(runnable.Wait(INFINITE), WAIT_OBJECT_0);
    ASSERT_EQ(runnable.Start(), S_OK);
    ASSERT_EQ(runnable.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(runnable.runs, 2);

    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(runnable.GetThreadHandle(), &exitCode));
    EXPECT_EQ(exitCode, 0x1236u);
}

} // namespace
