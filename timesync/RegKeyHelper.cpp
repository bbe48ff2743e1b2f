/*
 * Grants the built-in Administrators group extra rights on a registry key by merging one entry
 * into the key's existing access list. GetObjectName turns a predefined root handle and a path
 * into the object name the security functions take. GrantAccess reads the key's current list
 * through that name, builds the merged list with SetEntriesInAclW and writes it back. Both buffers
 * the security functions allocate are held in CLocalMemory, so they are released on every return
 * from GrantAccess.
 */
#include "timesync/RegKeyHelper.h"

#include <aclapi.h>

#include <cwchar>
#include <vector>

namespace {

// Matches only the four predefined roots by handle identity; any other handle, an opened subkey
// for one, yields null, which GetObjectName turns into an empty name.
LPCWSTR RootName(HKEY root)
{
    if (root == HKEY_CLASSES_ROOT)
        return L"CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER)
        return L"CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE)
        return L"MACHINE";
    if (root == HKEY_USERS)
        return L"USERS";
    return nullptr;
}

// Frees a buffer that a security function allocated with LocalAlloc.
class CLocalMemory
{
public:
    CLocalMemory() = default;
    ~CLocalMemory() { ::LocalFree(m_memory); }
    CLocalMemory(const CLocalMemory&) = delete;
    CLocalMemory& operator=(const CLocalMemory&) = delete;

    // Hands out the address of the held pointer for a function to fill; GrantAccess also reads the
    // filled pointer back through it with *merged.Receive<ACL>().
    template <typename T> T** Receive() { return reinterpret_cast<T**>(&m_memory); }

private:
    HLOCAL m_memory = nullptr;
};

} // namespace

std::wstring CRegKeySecurityHelper::GetObjectName(HKEY root, LPCWSTR path)
{
    const LPCWSTR rootName = RootName(root);
    if (rootName == nullptr)
        return std::wstring();
    // HKEY_LOCAL_MACHINE with "A\\B" gives "MACHINE\\A\\B".
    return std::wstring(rootName) + L"\\" + path;
}

bool CRegKeySecurityHelper::GrantAccess(HKEY root, LPCWSTR path, DWORD accessMask, BOOL inherit)
{
    const std::wstring name = GetObjectName(root, path);
    const DWORD aceFlags = inherit ? (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) : 0;
    if (name.empty())
        return false;

    // The named security functions take a non-const name, so a writable, terminated copy is passed
    // rather than the string's own buffer.
    std::vector<wchar_t> objectName(name.begin(), name.end());
    objectName.push_back(L'\0');

    PACL currentDacl = nullptr;
    // currentDacl points into the descriptor's memory, so the descriptor must live until the merge
    // below has read it.
    CLocalMemory descriptor;
    DWORD result = ::GetNamedSecurityInfoW(objectName.data(), SE_REGISTRY_KEY,
                                           DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                           &currentDacl, nullptr, descriptor.Receive<void>());
    // These functions return their error instead of setting it, so it is copied into the thread's
    // last error before returning false.
    if (result != ERROR_SUCCESS) {
        ::SetLastError(result);
        return false;
    }
    // With no access list returned there is nothing to merge into; this returns false without
    // setting the last error.
    if (currentDacl == nullptr)
        return false;

    BYTE administratorsSid[SECURITY_MAX_SID_SIZE] = {};
    DWORD sidSize = sizeof(administratorsSid);
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administratorsSid, &sidSize))
        return false;

    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = accessMask;
    entry.grfAccessMode = GRANT_ACCESS;
    entry.grfInheritance = aceFlags;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    // With TRUSTEE_IS_SID the name field carries the SID's address rather than a string.
    entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(administratorsSid);

    CLocalMemory merged;
    result = ::SetEntriesInAclW(1, &entry, currentDacl, merged.Receive<ACL>());
    if (result != ERROR_SUCCESS) {
        ::SetLastError(result);
        return false;
    }

    result = ::SetNamedSecurityInfoW(objectName.data(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION,
                                     nullptr, nullptr, *merged.Receive<ACL>(), nullptr);
    ::SetLastError(result);
    return result == ERROR_SUCCESS;
}
