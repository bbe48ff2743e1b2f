// The version resource of the shipped program, read back as Explorer's
// properties page reads it.
#include "ProgramResources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Each test gets its own copy of the program's whole version-information block, filled in SetUp.
// Query and Text read only from m_block, so they are used only after SetUp has succeeded.
class ProgramVersion : public testing::Test
{
protected:
    void SetUp() override
    {
        DWORD handle = 0;
        // GetFileVersionInfoSizeW returns 0 when the file cannot be read or carries no version
        // resource. The ASSERT then ends the test with the last error code before a zero-sized
        // buffer is handed on.
        const DWORD size = ::GetFileVersionInfoSizeW(ProgramPath().c_str(), &handle);
        ASSERT_GT(size, 0u) << ::GetLastError();
        m_block.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(ProgramPath().c_str(), 0, size, m_block.data()));
    }

    // The value under the path; false when the block has none.
    bool Query(const std::wstring& path, void*& value, UINT& length)
    {
        // VerQueryValueW points value into m_block rather than copying the value out, so the
        // pointer is good only while m_block is neither freed nor resized. A value that exists but
        // has zero length counts as missing.
        return ::VerQueryValueW(m_block.data(), path.c_str(), &value, &length) != FALSE &&
               length > 0;
    }

    // A string of the Chinese (PRC), Unicode table; "(none)" when it is missing.
    std::wstring Text(const wchar_t* name)
    {
        void* value = nullptr;
        UINT length = 0;
        // The table name is the language id followed by the code page, in hex. It must match the
        // Translation pair that the first test checks: 0x0804, and 1200, which is 0x04b0.
        if (!Query(std::wstring(L"\\StringFileInfo\\080404b0\\") + name, value, length))
            return L"(none)";
        // The string is taken up to its first null, not from length.
        return std::wstring(static_cast<const wchar_t*>(value));
    }

    std::vector<BYTE> m_block;
};

TEST_F(ProgramVersion, NumbersAndTextsComeFromTheProject)
{
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(Query(L"\\", value, length));
    // Any other size means the cast below would read the wrong layout, so the test stops here.
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
    // This is the documented signature value of VS_FIXEDFILEINFO.
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    const std::wstring numbers = std::to_wstring(HIWORD(fixed.dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed.dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed.dwFileVersionLS)) + L"." +
                                 std::to_wstring(LOWORD(fixed.dwFileVersionLS));
    EXPECT_EQ(numbers, TIMESYNC_PROJECT_VERSION);
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
    // Only the flags the mask declares valid are compared, and any one of them being set fails the
    // test.
    EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u);

    EXPECT_EQ(Text(L"FileDescription"), L"\u65f6\u95f4\u540c\u6b65");
    EXPECT_EQ(Text(L"OriginalFilename"), L"timesync.exe");
    EXPECT_EQ(Text(L"FileVersion"), TIMESYNC_PROJECT_VERSION);
    EXPECT_EQ(Text(L"ProductVersion"), TIMESYNC_PROJECT_VERSION);

    // Translation is a list of WORD pairs, language then code page. A length of 4 bytes allows
    // exactly one pair.
    ASSERT_TRUE(Query(L"\\VarFileInfo\\Translation", value, length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0804);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);
}

TEST_F(ProgramVersion, NamesNoCompanyAndNoProduct)
{
    // Text reports both an absent field and an empty one as "(none)", so either of them passes.
    for (const wchar_t* name : {L"CompanyName", L"ProductName", L"LegalCopyright",
                                L"LegalTrademarks", L"Comments"})
        EXPECT_EQ(Text(name), L"(none)") << name;
}

} // namespace
