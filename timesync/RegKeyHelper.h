#pragma once

#include "platform/RegKey.h"

#include <string>

// The program's registry key object; polymorphic so that it can be held by base.
class CRegKeyHepler : public ATL::CRegKey
{
public:
    virtual ~CRegKeyHepler() = default;
};

// Opens a registry key up for the elevated program before it writes into it.
class CRegKeySecurityHelper
{
public:
    // Adds one access-allowed entry for the built-in Administrators group, with
    // the given mask (inherited by subkeys when inherit is set), to the key's
    // existing access list. Every existing entry is kept and no other group
    // gains anything. False with the thread's last error on failure.
    bool GrantAccess(HKEY root, LPCWSTR path, DWORD accessMask, BOOL inherit);

    // "MACHINE\\path" and the like for the four predefined roots; empty otherwise.
    std::wstring GetObjectName(HKEY root, LPCWSTR path);
};
