#include "platform/SystemLibrarySource.h"

SystemLibrarySource ChooseSystemLibrarySource(LPCWSTR fileName, LibraryLookup lookup,
                                              bool loaderKnowsSearchFlags,
                                              const std::wstring& systemFolder)
{
    if (lookup == LibraryLookup::SideBySide)
        return {fileName, loaderKnowsSearchFlags ? DWORD{LOAD_LIBRARY_SEARCH_SYSTEM32} : 0};
    if (loaderKnowsSearchFlags)
        return {fileName, LOAD_LIBRARY_SEARCH_SYSTEM32};
    // Without a system folder there is no full path: a bare name would be
    // searched for in the program's folder first, so nothing is loaded.
    if (systemFolder.empty())
        return {std::wstring(), 0};
    return {systemFolder + L'\\' + fileName, LOAD_WITH_ALTERED_SEARCH_PATH};
}

bool LoaderKnowsSearchFlags()
{
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    return kernel32 != nullptr && ::GetProcAddress(kernel32, "AddDllDirectory") != nullptr;
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring result(folder, length);
    if (result.back() == L'\\')
        result.pop_back();
    return result;
}
