#include "app/CommonControls.h"

#include <commctrl.h>

bool InitializeCommonControls(DWORD classes)
{
    using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Never freed: windows of its classes may exist until the process ends.
    const HMODULE library =
        ::LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr)
        return false;
    const auto initCommonControlsEx = reinterpret_cast<InitCommonControlsExFn>(
        reinterpret_cast<void*>(::GetProcAddress(library, "InitCommonControlsEx")));
    if (initCommonControlsEx == nullptr)
        return false;
    const INITCOMMONCONTROLSEX request{sizeof(request), classes};
    return initCommonControlsEx(&request) != FALSE;
}
