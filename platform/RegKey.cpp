/*
 * Wraps registry calls on one held key handle. Open swaps in the new key only after it opened,
 * Close releases it and resets the handle so that a second Close or the destructor does nothing,
 * and the setters and the query act on whatever key is held.
 */
#include "platform/RegKey.h"

#include <cwchar>

namespace ATL {

CRegKey::~CRegKey()
{
    Close();
}

LONG CRegKey::Open(HKEY root, LPCWSTR path, REGSAM access)
{
    HKEY opened = nullptr;
    const LONG result = ::RegOpenKeyExW(root, path, 0, access, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    Close();
    m_hKey = opened;
    return ERROR_SUCCESS;
}

LONG CRegKey::Close()
{
    if (m_hKey == nullptr)
        return ERROR_SUCCESS;
    const LONG result = ::RegCloseKey(m_hKey);
    // Reset even when RegCloseKey fails, so the same handle is never closed twice.
    m_hKey = nullptr;
    return result;
}

LONG CRegKey::SetStringValue(LPCWSTR name, LPCWSTR text, DWORD type)
{
    // The byte count includes the terminating null: "abc" gives (3 + 1) * 2 = 8 bytes.
    const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(m_hKey, name, 0, type, reinterpret_cast<const BYTE*>(text), bytes);
}

LONG CRegKey::SetDWORDValue(LPCWSTR name, DWORD value)
{
    return ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value));
}

LONG CRegKey::QueryDWORDValue(LPCWSTR name, DWORD& value)
{
    DWORD type = 0;
    DWORD stored = 0;
    // A stored value wider than four bytes makes the query fail (ERROR_MORE_DATA) before the type
    // is checked; on any failure 'value' is left untouched.
    DWORD bytes = sizeof(stored);
    const LONG result =
        ::RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &bytes);
    if (result != ERROR_SUCCESS)
        return result;
    if (type != REG_DWORD)
        return ERROR_INVALID_DATA;
    value = stored;
    return ERROR_SUCCESS;
}

} // namespace ATL
