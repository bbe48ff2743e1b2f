#include "app/LibrarySearch.h"

#include <windows.h>

bool RestrictLibrarySearchToSystemFolder()
{
    // Looked up rather than imported, so that the program still starts where
    // the function is missing. kernel32 is in every process.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    const auto setDefaultDllDirectories =
        kernel32 != nullptr ? reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
                                  ::GetProcAddress(kernel32, "SetDefaultDllDirectories")))
                            : nullptr;
    if (setDefaultDllDirectories == nullptr) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return false;
    }
    return setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}
