// access_probe PID [alert|reorder]: a screen reader in a process of its own.
// It listens to the WinEvents of process PID with an out-of-context hook and
// prints, in UTF-8, one line per thing it hears:
//   ready                              the hook is in place
//   focus CHILD                        an element of a view took the focus
//   show CHILD, hide CHILD             an element of a view came or went
//   reorder COUNT                      a view's children changed; how many
//                                      it has now
//   alert ROLE NAME|DESCRIPTION        a view announced itself as an alert
//                                      (the description's lines joined by " / ")
//   behind CHILD NAME STATE ACTION     each element of the window the alert's
//                                      window belongs to: its state, and what
//                                      asking for its default action returned
// It ends after the first alert (or reorder, when asked so) with exit code
// 0, or after 30 s with 1.
#include "AccessibleClient.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const DWORD kLifetime = 30000;
DWORD g_lastEvent = EVENT_SYSTEM_ALERT;
bool g_ended = false;

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &result[0], size,
                          nullptr, nullptr);
    return result;
}

std::wstring Description(AccessibleClient& client)
{
    BSTR text = nullptr;
    if (client->get_accDescription(AccessibleClient::Child(CHILDID_SELF), &text) != S_OK ||
        text == nullptr)
        return L"";
    std::wstring result(text, ::SysStringLen(text));
    ::SysFreeString(text);
    // One line per report: the lines of a message are joined with " / ".
    for (size_t at = result.find(L'\n'); at != std::wstring::npos; at = result.find(L'\n', at))
        result.replace(at, 1, L" / ");
    return result;
}

// The elements of the main window behind the alert, as a screen reader that
// tries to press them would find them.
void ReportWindowBehind(HWND alertView)
{
    const HWND alertWindow = ::GetAncestor(alertView, GA_ROOT);
    const HWND owner = ::GetWindow(alertWindow, GW_OWNER);
    if (owner == nullptr)
        return;
    AccessibleClient behind(::GetWindow(owner, GW_CHILD));
    for (long id = 1; behind && id <= behind.ChildCount(); ++id) {
        const bool hasAction = !behind.DefaultAction(id).empty();
        const HRESULT action = hasAction ? behind.DoDefaultAction(id) : S_FALSE;
        std::printf("behind %ld %s 0x%08lx %s\n", id, Utf8(behind.Name(id)).c_str(),
                    static_cast<unsigned long>(behind.State(id)),
                    hasAction ? (action == S_OK ? "done" : "refused") : "none");
    }
}

void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD,
                     DWORD)
{
    if (g_ended || objectId != OBJID_CLIENT || window == nullptr)
        return;
    if (event == EVENT_OBJECT_FOCUS && childId != CHILDID_SELF) {
        std::printf("focus %ld\n", childId);
    } else if (event == EVENT_OBJECT_SHOW || event == EVENT_OBJECT_HIDE) {
        std::printf("%s %ld\n", event == EVENT_OBJECT_SHOW ? "show" : "hide", childId);
    } else if (event == EVENT_OBJECT_REORDER) {
        std::printf("reorder %ld\n", AccessibleClient(window).ChildCount());
    } else if (event == EVENT_SYSTEM_ALERT) {
        AccessibleClient alert(window);
        std::printf("alert %ld %s|%s\n", static_cast<long>(alert ? alert.Role(CHILDID_SELF) : -1),
                    alert ? Utf8(alert.Name(CHILDID_SELF)).c_str() : "",
                    alert ? Utf8(Description(alert)).c_str() : "");
        ReportWindowBehind(window);
    }
    std::fflush(stdout);
    if (event == g_lastEvent) {
        g_ended = true;
        ::PostQuitMessage(0);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    if (argc == 3 && std::wstring(argv[2]) == L"reorder")
        g_lastEvent = EVENT_OBJECT_REORDER;
    const DWORD process = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    ::CoInitialize(nullptr);
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Listen, process, 0,
                                                 WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr)
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);

    const UINT_PTR timer = ::SetTimer(nullptr, 0, kLifetime, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == timer)
            break;
        ::DispatchMessageW(&message);
    }
    ::UnhookWinEvent(hook);
    ::CoUninitialize();
    return g_ended ? 0 : 1;
}
