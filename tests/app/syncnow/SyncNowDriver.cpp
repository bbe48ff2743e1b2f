// sync_now_driver [PRESSES]: finds the running program's main window, waits
// until its "立即同步" is usable, presses it through its accessible object as
// a screen reader would, and prints what the notice that follows says, in UTF-8, in
// the order a screen reader reads it:
//   sentence TEXT
//   detail TEXT       (the second line, when there is one)
// and how long after the press the notice's window was there:
//   press_to_notice MILLISECONDS
// The elements are the children of the dialog view's accessible object.
// With PRESSES, as often, each notice closed before the next press; the lines
// of each notice follow one another. Exits with 0 when every notice was
// read, 1 when a step timed out (the step is named on stderr).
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
const DWORD kStepTimeout = 30000;
// The notice is looked for this often, for timing it.
const DWORD kNoticePoll = 5;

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
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &result[0],
                          size, nullptr, nullptr);
    return result;
}

// Presses 立即同步 once it is usable and reads the notice that follows.
struct Press
{
    HWND mainWindow = nullptr;
    long syncNow = 0;
    HWND notice = nullptr;
    std::vector<std::wstring> lines;
    DWORD pressed = 0;
    DWORD noticed = 0;
    HRESULT lastSeen = E_FAIL;
    LONG lastState = -1;

    bool Run()
    {
        return WaitFor("立即同步 usable",
                       [&] {
                           AccessibleClient client(ViewOf(mainWindow));
                           syncNow = client ? client.FindByName(kSyncNow) : 0;
                           lastSeen = client.Result();
                           lastState = syncNow != 0 ? client.State(syncNow) : -1;
                           return syncNow != 0 && (lastState & STATE_SYSTEM_UNAVAILABLE) == 0;
                       }) &&
               (pressed = ::GetTickCount(),
                AccessibleClient(ViewOf(mainWindow)).DoDefaultAction(syncNow) == S_OK) &&
               WaitFor(
                   "the notice",
                   [&] {
                       noticed = ::GetTickCount();
                       return (notice = FindNotice(mainWindow)) != nullptr;
                   },
                   kNoticePoll) &&
               WaitFor("the notice's sentence", [&] {
                   AccessibleClient client(ViewOf(notice));
                   lines.clear();
                   for (long id = 1; client && id <= client.ChildCount(); ++id)
                       if (client.Role(id) == ROLE_SYSTEM_STATICTEXT && !client.Name(id).empty())
                           lines.push_back(client.Name(id));
                   return !lines.empty();
               });
    }
};

} // namespace

// sync_now_driver [PRESSES]: presses PRESSES times (default 1), closing each
// notice before the next press, and prints what each notice said.
int wmain(int argc, wchar_t** argv)
{
    const long presses = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 1;
    ::CoInitialize(nullptr);
    Press press;
    bool read = WaitFor("the main window", [&] {
        return (press.mainWindow = ::FindWindowW(nullptr, kMainTitle)) != nullptr;
    });
    for (long i = 0; read && i < presses; ++i) {
        if (i > 0) {
            ::PostMessageW(press.notice, WM_CLOSE, 0, 0);
            read = WaitFor("the notice closed",
                           [&] { return FindNotice(press.mainWindow) == nullptr; });
        }
        read = read && press.Run();
        if (read) {
            std::printf("sentence %s\n", Utf8(press.lines[0]).c_str());
            if (press.lines.size() > 1)
                std::printf("detail %s\n", Utf8(press.lines[1]).c_str());
            std::printf("press_to_notice %lu\n",
                        static_cast<unsigned long>(press.noticed - press.pressed));
            std::fflush(stdout);
        }
    }
    if (!read)
        std::fprintf(stderr, "sync_now_driver: accessible object 0x%08lx, 立即同步 child %ld, state 0x%lx\n",
                     static_cast<unsigned long>(press.lastSeen), press.syncNow,
                     static_cast<unsigned long>(press.lastState));
    ::CoUninitialize();
    return read ? 0 : 1;
}
