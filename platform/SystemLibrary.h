#pragma once

#include "platform/SystemLibrarySource.h"

#include <windows.h>

// Owns one library loaded from the system folder only, never from the
// program's folder, the current directory or PATH: the program runs elevated,
// often from a folder the user can write to. Freed when destroyed; empty when
// the library could not be loaded, with the reason in the thread's last error.
class CSystemLibrary
{
public:
    explicit CSystemLibrary(LPCWSTR fileName)
        : CSystemLibrary(ChooseSystemLibrarySource(fileName, LibraryLookup::SystemFolder,
                                                   LoaderKnowsSearchFlags(), SystemFolder()))
    {}
    explicit CSystemLibrary(const SystemLibrarySource& source)
        : m_module(source.path.empty()
                       ? nullptr
                       : ::LoadLibraryExW(source.path.c_str(), nullptr, source.flags))
    {
        if (source.path.empty())
            ::SetLastError(ERROR_PATH_NOT_FOUND);
    }
    ~CSystemLibrary()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    CSystemLibrary(const CSystemLibrary&) = delete;
    CSystemLibrary& operator=(const CSystemLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    HMODULE Module() const { return m_module; }

    // The export as a typed function pointer; null when the library is not
    // loaded or lacks it.
    template <typename Function> Function Proc(LPCSTR name) const
    {
        if (m_module == nullptr)
            return nullptr;
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};
