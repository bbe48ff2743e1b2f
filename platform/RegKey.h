#pragma once

#include <windows.h>

namespace ATL {

// An open registry key handle; zero when no key is open. Every operation
// returns a Win32 error code.
class CRegKey
{
public:
    CRegKey() = default;
    ~CRegKey();
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    // On failure the key held so far stays open and held.
    LONG Open(HKEY root, LPCWSTR path, REGSAM access);
    LONG Close();

    LONG SetStringValue(LPCWSTR name, LPCWSTR text, DWORD type = REG_SZ);
    LONG SetDWORDValue(LPCWSTR name, DWORD value);
    // A stored value of another type than REG_DWORD yields ERROR_INVALID_DATA.
    LONG QueryDWORDValue(LPCWSTR name, DWORD& value);

    operator HKEY() const { return m_hKey; }

    HKEY m_hKey = nullptr;
};

} // namespace ATL
