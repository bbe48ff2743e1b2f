/*
 * Checks IsAcceptableRuntimeKey against a table of registry paths and the verdict each must get.
 * By the table, paths under SOFTWARE pass unless their first name (or the one after Wow6432Node)
 * is Microsoft, Classes or Policies, in any letter case. Empty paths, SOFTWARE itself, other hives
 * and names that are not plain fail: extra or trailing backslashes, dot segments, tabs and
 * non-ASCII letters.
 */
#include "suite/RuntimeKeyName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RuntimeKeyName, OnlyAProductsOwnKeyUnderSoftwareIsAccepted)
{
    const struct
    {
        const wchar_t* path;
        // The value IsAcceptableRuntimeKey must return for the path.
        bool accepted;
    } cases[] = {
        {L"SOFTWARE\\Tarnwick\\QNSCommon\\QrvEngine\\CLASSES_ROOT", true},
        {L"software\\TimesyncTests\\Runtime", true},
        {L"SOFTWARE\\Microsoft2", true},
        {L"SOFTWARE\\MicrosoftX\\Windows", true},
        {L"SOFTWARE\\Classes2\\x", true},
        {L"SOFTWARE\\Vendor\\Microsoft\\Windows", true},
        {L"SOFTWARE\\Wow6432Node\\Tarnwick\\x", true},
        {L"SOFTWARE\\Vendor\\a.b\\...x", true},
        // The system's own keys, in any case and through the 32-bit view.
        {L"SOFTWARE\\Microsoft", false},
        {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", false},
        {L"software\\MICROSOFT\\x", false},
        {L"SOFTWARE\\Classes", false},
        {L"SOFTWARE\\Classes\\CLSID\\{00000000-0000-0000-0000-000000000000}", false},
        {L"SOFTWARE\\cLaSsEs\\exefile", false},
        {L"SOFTWARE\\Policies\\x", false},
        {L"SOFTWARE\\Wow6432Node\\Microsoft\\x", false},
        {L"SOFTWARE\\WOW6432NODE\\Classes\\x", false},
        {L"SOFTWARE\\Wow6432Node", false},
        // Outside SOFTWARE, or SOFTWARE itself.
        {L"", false},
        {L"SOFTWARE", false},
        {L"SOFTWARE2\\x", false},
        {L"SYSTEM\\CurrentControlSet\\Services\\W32Time", false},
        {L"SECURITY\\x", false},
        // Names that are not plain.
        {L"\\SOFTWARE\\Vendor", false},
        {L"\\\\SOFTWARE\\Vendor", false},
        {L"SOFTWARE\\\\Microsoft\\x", false},
        {L"SOFTWARE\\Vendor\\", false},
        {L"SOFTWARE\\..\\SYSTEM\\x", false},
        {L"SOFTWARE\\Vendor\\..\\..\\SYSTEM", false},
        {L"SOFTWARE\\.\\Microsoft\\x", false},
        {L"SOFTWARE\\Vendor\\x\ty", false},
        {L"SOFTWARE\\M\u0131crosoft\\x", false},
        {L"SOFTWARE\\Vendor\\\u65f6\u95f4", false},
    };
    // EXPECT_EQ carries on after a mismatch, so every row is checked, and the streamed path names
    // the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableRuntimeKey(c.path), c.accepted) << c.path;
}

} // namespace
