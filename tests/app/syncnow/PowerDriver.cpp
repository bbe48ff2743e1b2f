// power_driver: tells the running program's main window that the machine
// goes to sleep and, the given milliseconds later (default 1000), that it has
// woken, as Windows does with WM_POWERBROADCAST. Prints the tick count of
// each, as Wine stamps its traces:
//   suspended SECONDS.MILLISECONDS
//   resumed SECONDS.MILLISECONDS
// Exits with 0, or 1 when there is no main window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const wchar_t kMainTitle[] = L"时间同步";

void Tell(HWND window, WPARAM event, const char* what)
{
    const DWORD tick = ::GetTickCount();
    ::SendMessageW(window, WM_POWERBROADCAST, event, 0);
    std::printf("%s %lu.%03lu\n", what, tick / 1000, tick % 1000);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const DWORD asleep = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 1000;
    HWND window = nullptr;
    for (DWORD waited = 0; window == nullptr && waited < 30000; waited += 50) {
        window = ::FindWindowW(nullptr, kMainTitle);
        if (window == nullptr)
            ::Sleep(50);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "power_driver: no main window\n");
        return 1;
    }
    Tell(window, PBT_APMSUSPEND, "suspended");
    ::Sleep(asleep);
    Tell(window, PBT_APMRESUMEAUTOMATIC, "resumed");
    return 0;
}
