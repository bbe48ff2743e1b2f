#pragma once

#include <windows.h>

namespace WTL {

// The application module: remembers the program's instance handle for the
// window and resource code.
class CAppModule
{
public:
    HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* libraryId = nullptr);
    void Term();

    HINSTANCE GetModuleInstance() const { return m_instance; }
    HINSTANCE GetResourceInstance() const { return m_instance; }

private:
    HINSTANCE m_instance = nullptr;
};

} // namespace WTL
