// access_probe PID: a screen reader in a process of its own. It listens to
// the WinEvents of process PID with an out-of-context hook and prints, in
// UTF-8, one line per thing it hears:
//   ready                              the hook is in place
//   focus CHILD                        an element of a view took the focus
//   alert ROLE NAME|DESCRIPTION        a view announced itself as an alert
//                                      (the description's lines joined by " / ")
//   behind CHILD NAME STATE ACTION     each element of the window the alert's
//                                      window belongs to: its state, and what
//                                      asking for its default action returned
// It ends after the first alert (exit 0), or after 30 s (exit 1).
#include "AccessibleClient.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const DWORD kLifetime = 30000;
bool g_alerted = false;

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
    if (objectId != OBJID_CLIENT || window == nullptr)
        return;
    if (event == EVENT_OBJECT_FOCUS && childId != CHILDID_SELF) {
        std::printf("focus %ld\n", childId);
    } else if (event == EVENT_SYSTEM_ALERT && !g_alerted) {
        g_alerted = true;
        AccessibleClient alert(window);
        std::printf("alert %ld %s|%s\n", static_cast<long>(alert ? alert.Role(CHILDID_SELF) : -1),
                    alert ? Utf8(alert.Name(CHILDID_SELF)).c_str() : "",
                    alert ? Utf8(Description(alert)).c_str() : "");
        ReportWindowBehind(window);
        ::PostQuitMessage(0);
    }
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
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
    return g_alerted ? 0 : 1;
}
