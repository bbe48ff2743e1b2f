/*
 * Loads comctl32 from the chosen source and calls its InitCommonControlsEx with the requested
 * class bits.
 */
#include "app/CommonControls.h"

#include "platform/SystemLibrarySource.h"

#include <commctrl.h>

bool InitializeCommonControls(DWORD classes)
{
    using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Never freed: windows of its classes may exist until the process ends.
    const SystemLibrarySource source = ChooseSystemLibrarySource(
        L"comctl32.dll", LibraryLookup::SideBySide, LoaderKnowsSearchFlags(), SystemFolder());
    // source.flags holds the search restriction that the chooser picked for this loader, if any.
    const HMODULE library = ::LoadLibraryExW(source.path.c_str(), nullptr, source.flags);
    if (library == nullptr)
        return false;
    // The cast goes through void* to turn the FARPROC into the function's own type.
    const auto initCommonControlsEx = reinterpret_cast<InitCommonControlsExFn>(
        reinterpret_cast<void*>(::GetProcAddress(library, "InitCommonControlsEx")));
    if (initCommonControlsEx == nullptr)
        return false;
    // dwSize comes first, as the structure requires.
    const INITCOMMONCONTROLSEX request{sizeof(request), classes};
    return initCommonControlsEx(&request) != FALSE;
}
