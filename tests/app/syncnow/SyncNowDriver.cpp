// sync_now_driver: finds the running program's main window, waits until its
// "立即同步" is usable, presses it through its accessible object as a screen
// reader would, and prints what the notice that follows says, in UTF-8, in
// the order a screen reader reads it:
//   sentence TEXT
//   detail TEXT       (the second line, when there is one)
// The elements are the children of the dialog view's accessible object.
// With a count, presses that many times, closing each notice with its button
// first, and prints the tick count of each press, as Wine stamps its traces:
//   pressed SECONDS.MILLISECONDS
// Each press is followed by the tick count at which its notice's window was
// found (looked for every 5 ms):
//   noticed SECONDS.MILLISECONDS
// Exits with 0 when a notice was read, 1 when a step timed out (the step is
// named on stderr).
#include "AccessibleClient.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

const wchar_t kMainTitle[] = L"时间同步";
const wchar_t kSyncNow[] = L"立即同步";
const wchar_t kOk[] = L"确定";
const DWORD kStepTimeout = 30000;

bool WaitFor(const char* step, const std::function<bool()>& done, DWORD poll = 50)
{
    for (DWORD waited = 0; waited < kStepTimeout; waited += poll) {
        if (done())
            return true;
        ::Sleep(poll);
    }
    std::fprintf(stderr, "sync_now_driver: timed out: %s\n", step);
    return false;
}

struct NoticeSearch
{
    HWND mainWindow;
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchNotice(HWND window, LPARAM context)
{
    NoticeSearch& search = *reinterpret_cast<NoticeSearch*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (window != search.mainWindow && process == search.process && ::IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the main window's process other than the main window.
HWND FindNotice(HWND mainWindow)
{
    NoticeSearch search{mainWindow, 0, nullptr};
    ::GetWindowThreadProcessId(mainWindow, &search.process);
    ::EnumWindows(MatchNotice, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The skinned view that draws a dialog's elements and answers for them: the
// dialog window's only child.
HWND ViewOf(HWND dialog)
{
    return ::GetWindow(dialog, GW_CHILD);
}

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &result[0], size,
                          nullptr, nullptr);
    return result;
}

// Prints the tick count (the clock Wine stamps its traces with) of an event.
bool Stamp(const char* event, DWORD tick)
{
    std::printf("%s %lu.%03lu\n", event, tick / 1000, tick % 1000);
    std::fflush(stdout);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // More than one press: each notice is closed with its button before the next.
    const unsigned presses = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 1;
    ::CoInitialize(nullptr);
    HWND mainWindow = nullptr;
    long syncNow = 0;
    HWND notice = nullptr;
    std::vector<std::wstring> lines;
    HRESULT lastSeen = E_FAIL;
    LONG lastState = -1;
    bool read = WaitFor("the main window", [&] {
        return (mainWindow = ::FindWindowW(nullptr, kMainTitle)) != nullptr;
    });
    for (unsigned press = 0; read && press < presses; ++press) {
        read =
            (press == 0 ||
             (AccessibleClient(ViewOf(notice))
                      .DoDefaultAction(AccessibleClient(ViewOf(notice)).FindByName(kOk)) == S_OK &&
              WaitFor("the notice gone", [&] { return FindNotice(mainWindow) == nullptr; }))) &&
            WaitFor("立即同步 usable",
                    [&] {
                        AccessibleClient client(ViewOf(mainWindow));
                        syncNow = client ? client.FindByName(kSyncNow) : 0;
                        lastSeen = client.Result();
                        lastState = syncNow != 0 ? client.State(syncNow) : -1;
                        return syncNow != 0 && (lastState & STATE_SYSTEM_UNAVAILABLE) == 0;
                    }) &&
            Stamp("pressed", ::GetTickCount()) &&
            AccessibleClient(ViewOf(mainWindow)).DoDefaultAction(syncNow) == S_OK &&
            WaitFor(
                "the notice", [&] { return (notice = FindNotice(mainWindow)) != nullptr; }, 5) &&
            Stamp("noticed", ::GetTickCount()) &&
            WaitFor("the notice's sentence", [&] {
                AccessibleClient client(ViewOf(notice));
                lines.clear();
                for (long id = 1; client && id <= client.ChildCount(); ++id)
                    if (client.Role(id) == ROLE_SYSTEM_STATICTEXT && !client.Name(id).empty())
                        lines.push_back(client.Name(id));
                return !lines.empty();
            });
    }
    if (!read)
        std::fprintf(
            stderr, "sync_now_driver: accessible object 0x%08lx, 立即同步 child %ld, state 0x%lx\n",
            static_cast<unsigned long>(lastSeen), syncNow, static_cast<unsigned long>(lastState));
    if (read) {
        std::printf("sentence %s\n", Utf8(lines[0]).c_str());
        if (lines.size() > 1)
            std::printf("detail %s\n", Utf8(lines[1]).c_str());
    }
    ::CoUninitialize();
    return read ? 0 : 1;
}
