#pragma once

#include <windows.h>

#include <string>

// How a library is found: only in the system folder, or by its bare name so
// that the activation context's side-by-side redirection picks its version
// (comctl32, whose version the manifest names).
enum class LibraryLookup {
    SystemFolder,
    SideBySide,
};

// What LoadLibraryExW is given for one library.
struct SystemLibrarySource
{
    std::wstring path;
    DWORD flags;
};

// Where a library is loaded from. A loader that knows
// LOAD_LIBRARY_SEARCH_SYSTEM32 is given the bare name with that flag. An
// older loader (Windows 7 without the update that brings AddDllDirectory)
// fails that call outright, so it is given the full path in 'systemFolder'
// instead, with LOAD_WITH_ALTERED_SEARCH_PATH so that the library's own
// imports are looked for beside it first. Side-by-side libraries keep their
// bare name either way; the older loader gets no flag for them.
SystemLibrarySource ChooseSystemLibrarySource(LPCWSTR fileName, LibraryLookup lookup,
                                              bool loaderKnowsSearchFlags,
                                              const std::wstring& systemFolder);

// Whether this process's loader knows the LOAD_LIBRARY_SEARCH_* flags:
// kernel32 exports AddDllDirectory where it does.
bool LoaderKnowsSearchFlags();
// The system folder (GetSystemDirectoryW), without a trailing backslash;
// empty when it cannot be read.
std::wstring SystemFolder();
