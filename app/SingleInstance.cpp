#include "app/SingleInstance.h"

#include "app/WindowRequest.h"

const wchar_t kMainWindowTitle[] = L"时间同步";
const wchar_t kSingleInstanceMutexName[] = L"Global\\77A5B383-E094-438f-8674-EF41785CD650";

bool AcquireSingleInstance(bool askForWindow)
{
    // Held, never closed, for the life of the process; it goes away with the process.
    ::CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
    if (::GetLastError() != ERROR_ALREADY_EXISTS)
        return true;

    const HWND running = ::FindWindowW(nullptr, kMainWindowTitle);
    if (running != nullptr) {
        if (::IsIconic(running))
            ::ShowWindow(running, SW_RESTORE);
        ::SwitchToThisWindow(::GetLastActivePopup(running), TRUE);
    } else if (askForWindow) {
        RequestMainWindow();
    }
    return false;
}
