/*
 * Registry helpers for the tests, all under HKEY_LOCAL_MACHINE. Typed values are built as the raw
 * bytes the registry stores, so StoredValue compares by type and bytes alone. The helpers check,
 * create and delete key trees, read a key's access list entry by entry or replace it with none,
 * and read and write raw values.
 */
#include "TimeServiceRegistry.h"

#include "platform/RegKey.h"

#include <sddl.h>

namespace TimeServiceRegistry {

const wchar_t kConfigKey[] = L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Config";
const wchar_t kServersKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DateTime\\Servers";
const wchar_t kParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters";
const wchar_t kNtpClientKey[] =
    L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\TimeProviders\\NtpClient";
const LPCWSTR kKeys[4] = {kConfigKey, kServersKey, kParametersKey, kNtpClientKey};

StoredValue Dword(DWORD value)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    // The value's bytes in memory order, so 1 gives 01 00 00 00 on little-endian Windows, which is
    // how REG_DWORD keeps it.
    return {REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(value))};
}

StoredValue String(const std::wstring& text)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size counts the terminator: L"abc" gives (3 + 1) * 2 = 8 bytes.
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

bool KeyExists(LPCWSTR path)
{
    ATL::CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, path, KEY_READ) == ERROR_SUCCESS;
}

bool CreateKey(LPCWSTR path)
{
    HKEY key = nullptr;
    // An existing key is opened instead, so this is true whether or not the key was already there.
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

bool DeleteKey(LPCWSTR path)
{
    const LONG result = ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, path);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

namespace {

// The key's security descriptor with its access list; empty when it cannot be read.
std::vector<BYTE> ReadSecurity(LPCWSTR path)
{
    ATL::CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path, READ_CONTROL) != ERROR_SUCCESS)
        return {};
    DWORD size = 0;
    ::RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    std::vector<BYTE> descriptor(size);
    if (size == 0 || ::RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor.data(),
                                         &size) != ERROR_SUCCESS)
        return {};
    return descriptor;
}

std::wstring SidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return std::wstring();
    std::wstring result(text);
    ::LocalFree(text);
    return result;
}

} // namespace

std::optional<std::vector<AccessEntry>> ReadAccessList(LPCWSTR path)
{
    std::vector<BYTE> descriptor = ReadSecurity(path);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    // A missing descriptor, no access list and a null access list all give nullopt alike.
    if (descriptor.empty() ||
        !::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) || !present ||
        list == nullptr)
        return std::nullopt;

    std::vector<AccessEntry> entries;
    for (DWORD i = 0; i < list->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(list, i, &ace))
            return std::nullopt;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        AccessEntry entry;
        entry.type = header->AceType;
        entry.flags = header->AceFlags;
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE ||
            header->AceType == ACCESS_DENIED_ACE_TYPE) {
            // Allowed and denied entries share one layout.
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            entry.mask = allowed->Mask;
            // The SID lies in place starting at SidStart; a failed conversion leaves sid empty.
            entry.sid = SidText(&allowed->SidStart);
        }
        // Entries of other types are kept with only type and flags, so the list keeps its order
        // and count.
        entries.push_back(entry);
    }
    return entries;
}

bool RemoveAccessList(LPCWSTR path)
{
    // Present but null access list; each step runs only if the one before succeeded, and only the
    // access-list part is written.
    SECURITY_DESCRIPTOR descriptor;
    ATL::CRegKey key;
    return ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE) &&
           key.Open(HKEY_LOCAL_MACHINE, path, WRITE_DAC) == ERROR_SUCCESS &&
           ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
}

bool HasNoAccessList(LPCWSTR path)
{
    std::vector<BYTE> descriptor = ReadSecurity(path);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    // Unlike ReadAccessList, an unreadable key gives false here rather than the answer for a key
    // without a list.
    return !descriptor.empty() &&
           ::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) &&
           (!present || list == nullptr);
}

std::optional<StoredValue> ReadValue(LPCWSTR path, LPCWSTR name)
{
    ATL::CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path, KEY_READ) != ERROR_SUCCESS)
        return std::nullopt;
    StoredValue value;
    DWORD size = 0;
    // This call learns the type and size; a missing key or value gives nullopt.
    if (::RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    if (::RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Trims to the size the second call reported; a value that grew between the calls makes that
    // call fail instead.
    value.data.resize(size);
    return value;
}

bool WriteValue(LPCWSTR path, LPCWSTR name, const StoredValue& value)
{
    ATL::CRegKey key;
    // The key must already exist; type and bytes go in unchanged, with no check that they match.
    return key.Open(HKEY_LOCAL_MACHINE, path, KEY_WRITE) == ERROR_SUCCESS &&
           ::RegSetValueExW(key, name, 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

} // namespace TimeServiceRegistry
