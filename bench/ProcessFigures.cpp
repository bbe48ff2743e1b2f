// process_figures [TITLE]: what the running program costs the machine. Finds
// the top-level window with the title (default "时间同步", the main window)
// and prints, for the process that owns it:
//   process_cpu_time MS ms      kernel and user time so far
//   process_working_set KB KiB
//   process_gdi_objects N objects
//   process_user_objects N objects
// Under Wine the object counts are taken by hand (see GuiObjectCount.h), and
// the USER count is then "windows" instead of "objects".
// Exits with 1 when there is no such window or the process cannot be opened.
#include "bench/GuiObjectCount.h"
#include "platform/Handle.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace {

const wchar_t kMainWindowTitle[] = L"时间同步";

ULONGLONG HundredNanoseconds(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* title = argc > 1 ? argv[1] : kMainWindowTitle;
    const HWND window = ::FindWindowW(nullptr, title);
    DWORD processId = 0;
    if (window == nullptr || ::GetWindowThreadProcessId(window, &processId) == 0) {
        std::fputs("process_figures: no window with that title\n", stderr);
        return 1;
    }
    const ATL::CHandle process(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (process == nullptr) {
        std::fprintf(stderr, "process_figures: cannot open the process: error %lu\n",
                     ::GetLastError());
        return 1;
    }

    FILETIME created, ended, kernel, user;
    if (::GetProcessTimes(process, &created, &ended, &kernel, &user))
        std::printf("process_cpu_time %.1f ms\n",
                    (HundredNanoseconds(kernel) + HundredNanoseconds(user)) / 1e4);
    PROCESS_MEMORY_COUNTERS memory{sizeof(memory)};
    if (::GetProcessMemoryInfo(process, &memory, sizeof(memory)))
        std::printf("process_working_set %lu KiB\n",
                    static_cast<unsigned long>(memory.WorkingSetSize / 1024));
    const GuiObjectCount objects = CountGuiObjects(process, processId);
    std::printf("process_gdi_objects %ld objects\n", objects.gdiObjects);
    std::printf("process_user_objects %ld %s\n", objects.userObjects,
                objects.countedByHand ? "windows" : "objects");
    return 0;
}
