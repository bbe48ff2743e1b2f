#pragma once

#include "platform/CriticalSection.h"

#include <windows.h>

#include <string>

// Finds and loads the suite's component runtime "radu.dll" and calls its entry
// points. Every call returns -1 while the runtime or the entry point is missing.
//
// Where the runtime is looked for, in order: a "radu.dll" already in the
// process (used, never freed); the path registered as the default value of the
// runtime key; "radu.dll" in the program's folder; the same in the
// executable's folder; "radu.dll" in the system folders. A runtime loaded by
// its path finds its own imports beside it or in the system folder, never in
// the current directory or on PATH. A copy found in one of
// the two folders is registered under the runtime key for the next start.
class CComponentRuntimeLoader
{
public:
    static const wchar_t kRuntimeFileName[];

    CComponentRuntimeLoader() = default;
    ~CComponentRuntimeLoader();
    CComponentRuntimeLoader(const CComponentRuntimeLoader&) = delete;
    CComponentRuntimeLoader& operator=(const CComponentRuntimeLoader&) = delete;

    // Loads the runtime first when it is not loaded; >= 0 means initialised.
    LONG CoInitialize(LONG reserved);
    LONG CoCreateInstance(const CLSID& classId, const IID& interfaceId, void** object);
    LONG FreeUnusedLib();
    // A result of 0 lets the loader free the runtime when it loaded it.
    LONG CoUninitialize();

    // The runtime key under HKEY_LOCAL_MACHINE: the entry "radu.dll" of section
    // "ProductInfo" in "qrvcomm.dat" beside the executable when it names an
    // acceptable key (IsAcceptableRuntimeKey), else the suite's default key.
    static std::wstring RuntimeKeyPath();

private:
    typedef LONG(WINAPI* InitializeFunction)(LONG reserved);
    typedef LONG(WINAPI* CreateInstanceFunction)(const CLSID&, const IID&, void**);
    typedef LONG(WINAPI* PlainFunction)();

    // All of these run with m_lock held.
    bool Load();
    bool LoadFromFile(const std::wstring& path);
    bool Accept(HMODULE module, bool loadedHere);
    void Forget();

    ATL::CComAutoCriticalSection m_lock;
    HMODULE m_module = nullptr;
    bool m_loadedHere = false;
    InitializeFunction m_initialize = nullptr;
    CreateInstanceFunction m_createInstance = nullptr;
    PlainFunction m_freeUnusedLib = nullptr;
    PlainFunction m_uninitialize = nullptr;
};
