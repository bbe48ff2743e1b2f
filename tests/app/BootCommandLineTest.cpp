/*
 * Tests that CheckBootCommandLine gives kRunBootCheck only when the reminder switch appears as a
 * whole argument, in any letter case, and the registry value allows it. It gives
 * kBootCheckDisabled when the value is zero and kNormalStart for any other command line. Each test
 * writes its own value under HKEY_LOCAL_MACHINE, and TearDown deletes the key so no value carries
 * over to the next test.
 */
#include "app/BootCommandLine.h"

#include <gtest/gtest.h>

namespace {

// Puts the reminder switch into the test prefix's registry for one test and
// removes the key again afterwards.
class ReminderSwitch : public ::testing::Test
{
protected:
    // The fixture creates no subkeys, so deleting the key also drops the value, even after a test
    // stopped early on a failed ASSERT.
    void TearDown() override { ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kReminderKeyPath); }

    // Creates the key if it is absent; with null data no value is written, which leaves a key that
    // exists without the value.
    void Write(const BYTE* data, DWORD size, DWORD type)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kReminderKeyPath, 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // A failed ASSERT above returns only from this helper, not from the test.
        if (data != nullptr)
            ::RegSetValueExW(key, kReminderValueName, 0, type, data, size);
        ::RegCloseKey(key);
    }

    void WriteDword(DWORD value)
    {
        Write(reinterpret_cast<const BYTE*>(&value), sizeof(value), REG_DWORD);
    }
};

TEST_F(ReminderSwitch, TheSwitchIsRecognisedOnlyAsAWholeArgument)
{
    WriteDword(1);
    const struct
    {
        const wchar_t* commandLine;
        // One of kRunBootCheck, kNormalStart or kBootCheckDisabled.
        int decision;
    } cases[] = {
        {L"/autocheck", kRunBootCheck},     {L"/AUTOCHECK", kRunBootCheck},
        {L"/AutoCheck", kRunBootCheck},     {L"-x /autocheck", kRunBootCheck},
        {L"\"/autocheck\"", kRunBootCheck}, {L"-autocheck", kNormalStart},
        {L"/autocheck=1", kNormalStart},    {L"autocheck", kNormalStart},
        {L"/autocheckx", kNormalStart},     {L"", kNormalStart},
    };
    // Streaming the command line names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(CheckBootCommandLine(c.commandLine), c.decision) << c.commandLine;
}

TEST_F(ReminderSwitch, TheRegistryValueDecidesWhetherTheCheckRuns)
{
    WriteDword(0);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kBootCheckDisabled);
    // Any nonzero value, such as 7, counts as on.
    WriteDword(7);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kRunBootCheck);
    EXPECT_EQ(CheckBootCommandLine(L""), kNormalStart);
}

TEST_F(ReminderSwitch, AMissingKeyOrValueLeavesTheReminderOn)
{
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kReminderKeyPath);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kRunBootCheck);
    // The key is present again but has no value, and the check still runs.
    Write(nullptr, 0, REG_NONE);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kRunBootCheck);
}

TEST_F(ReminderSwitch, AValueOfTheWrongTypeLeavesTheReminderOn)
{
    const BYTE zeros[4] = {};
    Write(zeros, sizeof(zeros), REG_BINARY);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kRunBootCheck);
    const BYTE longZeros[16] = {};
    // Sixteen bytes under REG_DWORD are the wrong size for a DWORD, so they are treated as no
    // usable value.
    Write(longZeros, sizeof(longZeros), REG_DWORD);
    EXPECT_EQ(CheckBootCommandLine(L"/autocheck"), kRunBootCheck);
}

TEST_F(ReminderSwitch, CommandLinesOfAnyLengthAndContent)
{
    WriteDword(1);
    // One hundred thousand quote marks make a single unterminated quoted argument that holds no
    // switch.
    std::wstring noise(100000, L'\"');
    EXPECT_EQ(CheckBootCommandLine(noise.c_str()), kNormalStart);
    std::wstring many;
    for (int i = 0; i < 5000; ++i)
        many += L"/x\\\"\t ";
    // The switch is found after 5000 repeats of slashes, escaped quotes, tabs and spaces.
    EXPECT_EQ(CheckBootCommandLine((many + L"/AutoCheck").c_str()), kRunBootCheck);
}

} // namespace
