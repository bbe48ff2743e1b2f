// A library planted beside the program under the name of a system library.
// Loading it leaves an empty file "<its own path>.loaded" beside it, which the
// test looks for; it exports nothing the program could use.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    const wchar_t kSuffix[] = L".loaded";
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(instance, path, MAX_PATH);
    if (length == 0 || length + ARRAYSIZE(kSuffix) > MAX_PATH)
        return TRUE;
    ::CopyMemory(path + length, kSuffix, sizeof(kSuffix));
    const HANDLE marker = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        ::CloseHandle(marker);
    return TRUE;
}
