// close_driver: finds the running program's main window, waits the given
// milliseconds (default 1000: long enough for its first query to be in
// flight), presses its close button through its accessible object as a
// screen reader would, and waits for the program's process to end. Prints
//   exit_after_close MILLISECONDS
// and exits with 0 when the process ended within 10 s, 1 otherwise (the
// step is named on stderr).
#include "AccessibleClient.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const wchar_t kMainTitle[] = L"时间同步";
const wchar_t kClose[] = L"关闭";
const DWORD kEndTimeout = 10000;

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const DWORD settle = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 1000;
    ::CoInitialize(nullptr);
    HWND mainWindow = nullptr;
    for (DWORD waited = 0; mainWindow == nullptr && waited < 30000; waited += 50) {
        mainWindow = ::FindWindowW(nullptr, kMainTitle);
        if (mainWindow == nullptr)
            ::Sleep(50);
    }
    if (mainWindow == nullptr) {
        std::fprintf(stderr, "close_driver: no main window\n");
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(mainWindow, &processId);
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) {
        std::fprintf(stderr, "close_driver: cannot open the program's process\n");
        return 1;
    }
    ::Sleep(settle);

    int result = 1;
    {
        AccessibleClient client(::GetWindow(mainWindow, GW_CHILD));
        const long close = client ? client.FindByName(kClose) : 0;
        LARGE_INTEGER pressed{};
        ::QueryPerformanceCounter(&pressed);
        const bool closed = close != 0 && client.DoDefaultAction(close) == S_OK;
        // A screen reader lets go of a window that goes away.
        client.Release();
        if (!closed) {
            std::fprintf(stderr, "close_driver: cannot press the close button\n");
        } else if (::WaitForSingleObject(process, kEndTimeout) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "close_driver: the program did not end within %lu ms\n",
                         kEndTimeout);
        } else {
            std::printf("exit_after_close %.0f ms\n", MillisecondsSince(pressed));
            result = 0;
        }
    }
    ::CloseHandle(process);
    ::CoUninitialize();
    return result;
}
