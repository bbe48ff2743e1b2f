// The program closed while its repair of the time service is between stopping
// and starting the service: the window goes at once, the repair runs to its
// end, and the process ends only after the service runs again. Runs the real
// program against the stand-in service (as W32Time in the test prefix) and a
// time server on loopback in a private network (its own CTest entry under
// tests/support/with-chronyd.sh), so that "立即同步" becomes usable.
#include "tests/timesync/StandInTimeService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const wchar_t kMainWindowTitle[] = L"时间同步";
// The stand-in takes this long to stop, long enough to close the program
// while it stops.
const wchar_t kSlowStop[] = L"--delay=200 --stop-delay=5000";
// "立即同步" in the main window's view (client coordinates of the layout).
const POINT kSyncNowButton = {428, 272};

std::wstring SiblingExecutable(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

struct WindowSearch
{
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && ::IsWindowVisible(window))
        search.found.push_back(window);
    return TRUE;
}

// The visible top-level windows of a process.
std::vector<HWND> VisibleWindowsOf(DWORD processId)
{
    WindowSearch search{processId, {}};
    ::EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND MainWindowOf(DWORD processId)
{
    for (HWND window : VisibleWindowsOf(processId)) {
        wchar_t title[64] = {};
        ::GetWindowTextW(window, title, ARRAYSIZE(title));
        if (std::wstring(title) == kMainWindowTitle && ::GetWindow(window, GW_CHILD) != nullptr)
            return window;
    }
    return nullptr;
}

// Polls a condition every 50 ms for up to 'timeoutMs'.
template <class Condition> bool WaitFor(Condition condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

class RepairAtExit : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!CStandInTimeService::MayReplaceTimeService())
            GTEST_SKIP() << "only under Wine with a prefix of its own";
        ASSERT_TRUE(m_service.Install(kSlowStop));
        ASSERT_TRUE(m_service.Start());
    }

    void TearDown() override
    {
        if (m_process.hProcess != nullptr) {
            if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_process.hProcess, 1);
            ::CloseHandle(m_process.hThread);
            ::CloseHandle(m_process.hProcess);
        }
        if (CStandInTimeService::MayReplaceTimeService())
            m_service.Remove();
    }

    void StartProgram()
    {
        std::wstring commandLine = L"\"" + SiblingExecutable(L"timesync.exe") + L"\"";
        STARTUPINFOW startup{sizeof(startup)};
        ASSERT_TRUE(::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &m_process));
    }

    bool ProgramRunning() const
    {
        return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
    }

    CStandInTimeService m_service;
    PROCESS_INFORMATION m_process{};
};

TEST_F(RepairAtExit, ClosingTheWindowDuringTheRepairLeavesTheServiceRunning)
{
    ASSERT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    StartProgram();
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (main = MainWindowOf(m_process.dwProcessId)) != nullptr; }, 30000))
        << "the main window did not appear";
    const HWND view = ::GetWindow(main, GW_CHILD);

    // Press "立即同步" until the repair starts stopping the service (the
    // button is usable once a server has answered).
    const LPARAM point = MAKELPARAM(kSyncNowButton.x, kSyncNowButton.y);
    ASSERT_TRUE(WaitFor(
        [&] {
            ::PostMessageW(view, WM_MOUSEMOVE, 0, point);
            ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, point);
            ::PostMessageW(view, WM_LBUTTONUP, 0, point);
            return WaitFor([&] { return m_service.State() == SERVICE_STOP_PENDING; }, 500);
        },
        30000))
        << "the repair did not start";

    // Close whatever window of the program takes input (the notice first,
    // then the main window) with Esc, until none is left.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<HWND> windows = VisibleWindowsOf(m_process.dwProcessId);
            for (HWND window : windows)
                if (::IsWindowEnabled(window) && ::GetWindow(window, GW_CHILD) != nullptr)
                    ::PostMessageW(::GetWindow(window, GW_CHILD), WM_KEYDOWN, VK_ESCAPE, 0);
            return MainWindowOf(m_process.dwProcessId) == nullptr;
        },
        3000))
        << "the main window did not close";
    // The window has gone while the service is still stopping: nothing waits
    // on screen, and the program is still there.
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_TRUE(ProgramRunning()) << "the program ended in the middle of the repair";

    // The program ends only once the repair has started the service again.
    ASSERT_EQ(::WaitForSingleObject(m_process.hProcess, 30000), WAIT_OBJECT_0)
        << "the program did not end";
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    DWORD exitCode = 1;
    ::GetExitCodeProcess(m_process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 2u);
}

} // namespace
