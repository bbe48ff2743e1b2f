/*
 * Exercises CRegKeyHepler and CRegKeySecurityHelper against real registry keys under
 * HKEY_CURRENT_USER. RegistryKeyTest gives each test its own key named after the test, creating it
 * in SetUp and deleting the whole tree in TearDown, and offers raw read and write helpers that
 * bypass the classes under test. KeyAccessListTest builds on that fixture: it sets the key's DACL
 * from SDDL text or to null, then reads back the allow entries as SID text, mask and flags, so
 * GrantAccess results can be checked entry by entry. The key tests cover holding a handle across
 * failed opens, the stored types and sizes of values, and the errors DWORD queries report.
 */
#include "timesync/RegKeyHelper.h"

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Parent of every test key; each test appends its own name, so tests never share values.
const wchar_t kTestRoot[] = L"Software\\TimeSyncTests";

// A private key under HKEY_CURRENT_USER for one test, deleted with its subkeys afterwards.
class RegistryKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Widens the narrow test name one char per wchar_t, which keeps the plain identifier
        // characters of test names.
        m_path =
            std::wstring(kTestRoot) + L"\\" + std::wstring(testName, testName + strlen(testName));
        HKEY key = nullptr;
        // Creates the key, or opens it if a crashed run left it behind, and closes it at once;
        // later steps reopen by path.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    // Removes the key with all its values and subkeys; the result is ignored so a failed test
    // still tears down.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str()); }

    // Writes any type and size as given, so tests can store data that the helper class would never
    // write.
    void WriteRaw(const wchar_t* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_WRITE, &key),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    // Returns the raw bytes of a value, up to 256. A failed query yields an empty vector, and type
    // is then whatever the API left.
    std::vector<BYTE> ReadRaw(const wchar_t* name, DWORD& type)
    {
        std::vector<BYTE> data(256);
        DWORD size = static_cast<DWORD>(data.size());
        HKEY key = nullptr;
        ::RegOpenKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &key);
        if (::RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            size = 0;
        ::RegCloseKey(key);
        // Shrinks the buffer to the byte count the query reported.
        data.resize(size);
        return data;
    }

    std::wstring m_path;
};

TEST_F(RegistryKeyTest, AFailedOpenKeepsTheKeyHeldSoFar)
{
    CRegKeyHepler key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, m_path.c_str(), KEY_READ | KEY_WRITE), ERROR_SUCCESS);
    // Keeps the raw handle so the test can prove a failed Open leaves it untouched and still
    // usable.
    const HKEY held = key.m_hKey;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, (m_path + L"\\Missing").c_str(), KEY_READ),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.m_hKey, held);
    EXPECT_EQ(key.SetDWORDValue(L"Still", 5), ERROR_SUCCESS);
    EXPECT_EQ(key.Close(), ERROR_SUCCESS);
    // Close must null the handle, which also makes the second Close a no-op that still reports
    // success.
    EXPECT_EQ(key.m_hKey, nullptr);
    EXPECT_EQ(key.Close(), ERROR_SUCCESS);
}

TEST_F(RegistryKeyTest, ValuesAreWrittenWithTheirTypesAndTerminatingZero)
{
    CRegKeyHepler key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, m_path.c_str(), 0x2001F), ERROR_SUCCESS);
    EXPECT_EQ(key.SetStringValue(L"Text", L"ab"), ERROR_SUCCESS);
    EXPECT_EQ(key.SetStringValue(L"", L"0"), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDWORDValue(L"Number", 0x12345678), ERROR_SUCCESS);

    DWORD type = 0;
    std::vector<BYTE> text = ReadRaw(L"Text", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // REG_SZ data is stored with its terminating zero: "ab" is two UTF-16 characters plus a null,
    // 6 bytes.
    const BYTE expectedText[] = {'a', 0, 'b', 0, 0, 0};
    EXPECT_EQ(text, std::vector<BYTE>(expectedText, expectedText + sizeof(expectedText)));
    // The empty name is the key's default value; "0" plus its null is 4 bytes.
    std::vector<BYTE> byDefault = ReadRaw(L"", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(byDefault.size(), 4u);

    DWORD number = 0;
    EXPECT_EQ(key.QueryDWORDValue(L"Number", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 0x12345678u);
}

TEST_F(RegistryKeyTest, QueryDWORDValueReportsWrongTypesSizesAndMissingValues)
{
    const BYTE fourBytes[4] = {1, 2, 3, 4};
    const BYTE eightBytes[8] = {};
    WriteRaw(L"Binary", REG_BINARY, fourBytes, sizeof(fourBytes));
    WriteRaw(L"Long", REG_DWORD, eightBytes, sizeof(eightBytes));
    // Four bytes are L"x" with its terminating null, which is the size a DWORD would have but the
    // wrong type.
    WriteRaw(L"Short", REG_SZ, L"x", 4);

    CRegKeyHepler key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, m_path.c_str(), KEY_READ), ERROR_SUCCESS);
    const struct
    {
        const wchar_t* name;
        LONG result;
    } cases[] = {
        {L"Binary", ERROR_INVALID_DATA},
        {L"Long", ERROR_MORE_DATA},
        {L"Short", ERROR_INVALID_DATA},
        {L"Missing", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        DWORD value = 77;
        // REG_BINARY and REG_SZ of DWORD size fail as invalid data, an eight-byte REG_DWORD
        // reports more data, and a missing name is not found.
        EXPECT_EQ(key.QueryDWORDValue(c.name, value), c.result) << c.name;
        // On every failure the output must keep its prior value rather than be partly written.
        EXPECT_EQ(value, 77u) << c.name;
    }
}

// GetObjectName prefixes the subkey with the object-name form of four of the predefined roots.
// HKEY_CURRENT_CONFIG and a handle that is no predefined root give an empty string, which
// GrantAccess later fails on.
TEST(RegKeySecurityHelper, ObjectNamesOfThePredefinedRoots)
{
    CRegKeySecurityHelper helper;
    const struct
    {
        HKEY root;
        const wchar_t* name;
    } cases[] = {
        {HKEY_CLASSES_ROOT, L"CLASSES_ROOT\\A\\B"},
        {HKEY_CURRENT_USER, L"CURRENT_USER\\A\\B"},
        {HKEY_LOCAL_MACHINE, L"MACHINE\\A\\B"},
        {HKEY_USERS, L"USERS\\A\\B"},
        {HKEY_CURRENT_CONFIG, L""},
        {reinterpret_cast<HKEY>(0x1234), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helper.GetObjectName(c.root, L"A\\B"), c.name);
    EXPECT_EQ(
        helper.GetObjectName(HKEY_LOCAL_MACHINE,
                             L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DateTime\\Servers"),
        L"MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DateTime\\Servers");
}

// The explicit entries of a key's access list, as SID text, mask and flags.
struct AccessEntry
{
    // SID in string form, as ConvertSidToStringSidW gives it.
    std::wstring sid;
    ACCESS_MASK mask;
    // ACE header flags, where the inheritance bits show up.
    BYTE flags;
};

class KeyAccessListTest : public RegistryKeyTest
{
protected:
    // Same form as GetObjectName gives for HKEY_CURRENT_USER, so both reach the same key.
    std::wstring ObjectName() const { return L"CURRENT_USER\\" + m_path; }

    // Replaces the key's DACL with the one in the SDDL text; the DACL points into the descriptor,
    // which is freed only after the key has taken a copy.
    void SetAccessList(const wchar_t* sddl)
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                           &descriptor, nullptr));
        BOOL present = FALSE, defaulted = FALSE;
        PACL dacl = nullptr;
        ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
        std::wstring name = ObjectName();
        EXPECT_EQ(::SetNamedSecurityInfoW(&name[0], SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, dacl, nullptr),
                  static_cast<DWORD>(ERROR_SUCCESS));
        ::LocalFree(descriptor);
    }

    // Passing no DACL with DACL_SECURITY_INFORMATION gives the key a null DACL, which is different
    // from an empty list.
    void SetNullAccessList()
    {
        std::wstring name = ObjectName();
        ASSERT_EQ(::SetNamedSecurityInfoW(&name[0], SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, nullptr, nullptr),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }

    // Null when the key has a null list.
    std::unique_ptr<std::vector<AccessEntry>> ReadAccessList()
    {
        // Collects only access-allowed entries and skips any other ACE types; everything is copied
        // into strings before the descriptor the DACL points into is freed.
        std::wstring name = ObjectName();
        PACL dacl = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        EXPECT_EQ(::GetNamedSecurityInfoW(&name[0], SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, &dacl, nullptr, &descriptor),
                  static_cast<DWORD>(ERROR_SUCCESS));
        std::unique_ptr<std::vector<AccessEntry>> entries;
        if (dacl != nullptr) {
            entries.reset(new std::vector<AccessEntry>);
            for (DWORD i = 0; i < dacl->AceCount; ++i) {
                ACCESS_ALLOWED_ACE* ace = nullptr;
                if (!::GetAce(dacl, i, reinterpret_cast<void**>(&ace)) ||
                    ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
                    continue;
                LPWSTR sidText = nullptr;
                ::ConvertSidToStringSidW(&ace->SidStart, &sidText);
                entries->push_back({sidText, ace->Mask, ace->Header.AceFlags});
                ::LocalFree(sidText);
            }
        }
        ::LocalFree(descriptor);
        return entries;
    }

    // Returns the first entry with that SID text, or null if there is none.
    static const AccessEntry* Find(const std::vector<AccessEntry>& entries, const wchar_t* sid)
    {
        for (const AccessEntry& entry : entries)
            if (entry.sid == sid)
                return &entry;
        return nullptr;
    }
};

// Well-known SIDs: BUILTIN Administrators, Everyone, LocalSystem and BUILTIN Users.
const wchar_t kAdministrators[] = L"S-1-5-32-544";
const wchar_t kEveryone[] = L"S-1-1-0";
const wchar_t kSystem[] = L"S-1-5-18";
const wchar_t kUsers[] = L"S-1-5-32-545";

// Administrators must gain the requested rights with object and container inheritance, while
// SYSTEM and Users keep their entries and no Everyone entry appears.
TEST_F(KeyAccessListTest, GrantAccessAddsAdministratorsAndKeepsEveryExistingEntry)
{
    // SYSTEM full control, Users read, both inherited by subkeys.
    SetAccessList(L"D:(A;CI;KA;;;SY)(A;CI;KR;;;BU)");

    CRegKeySecurityHelper helper;
    ASSERT_TRUE(helper.GrantAccess(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, TRUE));
    // A successful grant must also leave the last error at ERROR_SUCCESS.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    const auto entries = ReadAccessList();
    ASSERT_TRUE(entries);
    const AccessEntry* administrators = Find(*entries, kAdministrators);
    ASSERT_NE(administrators, nullptr);
    EXPECT_EQ(administrators->mask, static_cast<ACCESS_MASK>(KEY_ALL_ACCESS));
    EXPECT_EQ(administrators->flags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);

    const AccessEntry* system = Find(*entries, kSystem);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->mask, static_cast<ACCESS_MASK>(KEY_ALL_ACCESS));
    const AccessEntry* users = Find(*entries, kUsers);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->mask, static_cast<ACCESS_MASK>(KEY_READ));
    EXPECT_EQ(Find(*entries, kEveryone), nullptr);
    // Exactly three entries: nothing existing is dropped or duplicated.
    EXPECT_EQ(entries->size(), 3u);
}

TEST_F(KeyAccessListTest, GrantAccessWithoutInheritanceWritesNoInheritFlags)
{
    SetAccessList(L"D:(A;;KR;;;BU)");
    CRegKeySecurityHelper helper;
    ASSERT_TRUE(helper.GrantAccess(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, FALSE));
    const auto entries = ReadAccessList();
    ASSERT_TRUE(entries);
    const AccessEntry* administrators = Find(*entries, kAdministrators);
    ASSERT_NE(administrators, nullptr);
    // With inheritance off, the new entry carries no inherit flags at all.
    EXPECT_EQ(administrators->flags, 0);
    EXPECT_NE(Find(*entries, kUsers), nullptr);
}

TEST_F(KeyAccessListTest, AKeyWithoutAListIsLeftAlone)
{
    // A null DACL already grants everyone access; GrantAccess must report failure and leave it
    // null instead of replacing it with a real list.
    SetNullAccessList();
    CRegKeySecurityHelper helper;
    EXPECT_FALSE(helper.GrantAccess(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, TRUE));
    EXPECT_FALSE(ReadAccessList());
}

TEST_F(KeyAccessListTest, MissingKeysAndUnknownRootsFail)
{
    CRegKeySecurityHelper helper;
    EXPECT_FALSE(
        helper.GrantAccess(HKEY_CURRENT_USER, (m_path + L"\\Missing").c_str(), KEY_ALL_ACCESS, 1));
    // A missing key must fail and leave ERROR_FILE_NOT_FOUND as the last error.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    SetAccessList(L"D:(A;;KR;;;BU)");
    // HKEY_CURRENT_CONFIG maps to an empty object name, so the grant fails even though a key
    // exists at that path under HKEY_CURRENT_USER.
    EXPECT_FALSE(helper.GrantAccess(HKEY_CURRENT_CONFIG, m_path.c_str(), KEY_ALL_ACCESS, TRUE));
    const auto entries = ReadAccessList();
    ASSERT_TRUE(entries);
    // The one Users entry set just before is all that remains.
    EXPECT_EQ(entries->size(), 1u);
}

} // namespace
