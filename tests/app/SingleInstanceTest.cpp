/*
 * Runs timesync.exe as a second process while this test process holds the single-instance mutex,
 * and checks that the second start exits with 0. When a minimised window titled kMainWindowTitle
 * exists, the second start must also restore it. SetUp creates the mutex already owned and fails
 * if it existed before, so every RunningInstance test starts out as the running instance. TearDown
 * destroys any window before it releases the lock. A last test calls AcquireSingleInstance twice
 * within this one process.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring SiblingExecutable(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // If the path has no separator, npos + 1 wraps to 0 and only the bare name is returned.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

// Waits for a process while pumping this thread's messages, so that a window
// owned by this thread can answer the other process's calls.
DWORD WaitPumping(HANDLE process, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return WAIT_TIMEOUT;
        const DWORD wait =
            ::MsgWaitForMultipleObjects(1, &process, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        // WAIT_OBJECT_0 means the process ended and WAIT_OBJECT_0 + 1 means messages arrived;
        // timeouts and failures go straight back to the caller.
        if (wait != WAIT_OBJECT_0 + 1)
            return wait;
        MSG message;
        // Empties the whole queue before waiting again.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

class RunningInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_mutex = ::CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
        ASSERT_NE(m_mutex, nullptr);
        // ERROR_ALREADY_EXISTS would mean someone else created the mutex, and the TRUE owner flag
        // would then not make this process its owner.
        ASSERT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    }

    void TearDown() override
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }

    void OpenMinimisedWindow()
    {
        // A plain STATIC window that carries the main window's title.
        m_window = ::CreateWindowExW(0, L"STATIC", kMainWindowTitle, WS_OVERLAPPEDWINDOW, 10, 10,
                                     300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        ::ShowWindow(m_window, SW_MINIMIZE);
        ASSERT_TRUE(::IsIconic(m_window));
    }

    // Starts timesync.exe and returns its exit code, or -1 when it did not end in time.
    int RunSecondInstance(DWORD& elapsedMs)
    {
        std::wstring commandLine = L"\"" + SiblingExecutable(L"timesync.exe") + L"\"";
        STARTUPINFOW startup{sizeof(startup)};
        PROCESS_INFORMATION process{};
        const DWORD start = ::GetTickCount();
        // Returns -2 for a failed start, kept apart from -1 for a timeout.
        if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process))
            return -2;
        DWORD exitCode = static_cast<DWORD>(-1);
        // On a timeout the process is terminated and exitCode keeps its -1.
        if (WaitPumping(process.hProcess, 15000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(process.hProcess, &exitCode);
        else
            ::TerminateProcess(process.hProcess, 1);
        elapsedMs = ::GetTickCount() - start;
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return static_cast<int>(exitCode);
    }

    HANDLE m_mutex = nullptr;
    HWND m_window = nullptr;
};

TEST_F(RunningInstance, ASecondStartRestoresTheRunningWindowAndExitsWithZero)
{
    OpenMinimisedWindow();
    DWORD elapsedMs = 0;
    EXPECT_EQ(RunSecondInstance(elapsedMs), 0);
    // The current-process handle is never signalled while this code runs, so this only pumps
    // messages for 300 ms.
    WaitPumping(::GetCurrentProcess(), 300); // let the restore messages arrive
    EXPECT_FALSE(::IsIconic(m_window));
    EXPECT_TRUE(::IsWindowVisible(m_window));
    RecordProperty("elapsed_ms", static_cast<int>(elapsedMs));
}

TEST_F(RunningInstance, ASecondStartWithoutAWindowExitsWithZeroSilently)
{
    DWORD elapsedMs = 0;
    EXPECT_EQ(RunSecondInstance(elapsedMs), 0);
    // No window was created here, and the second start must not create one either.
    EXPECT_EQ(::FindWindowW(nullptr, kMainWindowTitle), nullptr);
}

TEST(SingleInstance, TheFirstProcessTakesTheLockAndASecondCallFindsItTaken)
{
    EXPECT_TRUE(AcquireSingleInstance(false));
    // The second call fails because the first call in this same process already holds the lock.
    EXPECT_FALSE(AcquireSingleInstance(false));
}

} // namespace
