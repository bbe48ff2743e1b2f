#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The time service's four keys under HKEY_LOCAL_MACHINE, as the tests see them
// (the same registry view as the program).
namespace TimeServiceRegistry {

extern const wchar_t kConfigKey[];
extern const wchar_t kServersKey[];
extern const wchar_t kParametersKey[];
extern const wchar_t kNtpClientKey[];
extern const LPCWSTR kKeys[4];

struct StoredValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const StoredValue& other) const
    {
        return type == other.type && data == other.data;
    }
};

StoredValue Dword(DWORD value);
// The text with its terminating zero character, as RegSetValueExW stores it.
StoredValue String(const std::wstring& text);

bool KeyExists(LPCWSTR path);
bool CreateKey(LPCWSTR path);
// Removes the key with everything below it; true also when it did not exist.
bool DeleteKey(LPCWSTR path);
// One entry of a key's access list; the trustee as a SID string ("S-1-1-0").
struct AccessEntry
{
    BYTE type = 0;
    BYTE flags = 0;
    ACCESS_MASK mask = 0;
    std::wstring sid;
};

// The key's access list; nullopt when the key has none (everybody has full
// access) or it cannot be read.
std::optional<std::vector<AccessEntry>> ReadAccessList(LPCWSTR path);
// Leaves the key without an access list.
bool RemoveAccessList(LPCWSTR path);
// True when the key can be read and has no access list.
bool HasNoAccessList(LPCWSTR path);

std::optional<StoredValue> ReadValue(LPCWSTR path, LPCWSTR name);
bool WriteValue(LPCWSTR path, LPCWSTR name, const StoredValue& value);

} // namespace TimeServiceRegistry
