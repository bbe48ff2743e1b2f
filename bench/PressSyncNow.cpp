// press_sync_now [SECONDS]: presses "立即同步" in the running program's main
// window as a screen reader would (its accessible default action), as soon
// as the button is usable, waiting for that at most SECONDS (default 20).
// Exits with 0 once pressed, 1 when the window or the button is not found or
// the button stays unavailable.
#include "tests/support/AccessibleClient.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const wchar_t kMainWindowTitle[] = L"时间同步";
const wchar_t kSyncNow[] = L"立即同步";
const int kViewId = 1000;
const DWORD kPollMilliseconds = 20;

// Presses the button once it is there and usable; false when it never is.
bool PressWhenUsable(DWORD deadline)
{
    do {
        const HWND window = ::FindWindowW(nullptr, kMainWindowTitle);
        const HWND view = window != nullptr ? ::GetDlgItem(window, kViewId) : nullptr;
        if (view != nullptr) {
            AccessibleClient client(view);
            const long button = client ? client.FindByName(kSyncNow) : 0;
            if (button != 0 && (client.State(button) & STATE_SYSTEM_UNAVAILABLE) == 0)
                return SUCCEEDED(client.DoDefaultAction(button));
        }
        ::Sleep(kPollMilliseconds);
    } while (static_cast<LONG>(deadline - ::GetTickCount()) > 0);
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const long seconds = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 20;
    if (seconds <= 0) {
        std::fputs("usage: press_sync_now [SECONDS]\n", stderr);
        return 2;
    }
    if (FAILED(::CoInitialize(nullptr)))
        return 1;
    const bool pressed = PressWhenUsable(::GetTickCount() + static_cast<DWORD>(seconds) * 1000);
    ::CoUninitialize();
    if (!pressed) {
        std::fputs("press_sync_now: the button was not found or stayed unavailable\n", stderr);
        return 1;
    }
    std::puts("pressed");
    return 0;
}
