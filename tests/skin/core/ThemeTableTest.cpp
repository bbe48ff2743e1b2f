/*
 * Checks the theme function table three ways. With no module, it reports unavailable and every
 * operation returns null or E_NOTIMPL. With a library that exports only OpenThemeData and
 * DrawThemeBackground, those two are called through and the other two take the E_NOTIMPL path. The
 * process-wide Instance is also checked to be one object.
 */
#include "skin/core/VxThemeTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A module loaded from beside the test executable, freed at the end.
class BesideModule
{
public:
    explicit BesideModule(const wchar_t* name)
    {
        wchar_t path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring file(path, length);
        // Keeps the executable's path up to and including its last slash or backslash, then
        // appends name. If loading fails, m_module stays null, which the test asserts against.
        file.resize(file.find_last_of(L"\\/") + 1);
        m_module = LoadLibraryW((file + name).c_str());
    }
    ~BesideModule() { FreeLibrary(m_module); }
    BesideModule(const BesideModule&) = delete;
    BesideModule& operator=(const BesideModule&) = delete;

    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

TEST(ThemeTable, WithoutTheLibraryEveryOperationIsMissing)
{
    const VxThemeTable table(nullptr);
    EXPECT_FALSE(table.IsAvailable());
    EXPECT_EQ(table.OpenThemeData(GetDesktopWindow(), L"BUTTON"), nullptr);
    EXPECT_EQ(table.CloseThemeData(reinterpret_cast<HTHEME>(1)), E_NOTIMPL);
    const RECT rect = {0, 0, 10, 10};
    EXPECT_EQ(table.DrawThemeBackground(nullptr, nullptr, 1, 1, &rect, nullptr), E_NOTIMPL);
    EXPECT_EQ(table.SetWindowTheme(GetDesktopWindow(), L"", L""), E_NOTIMPL);
}

TEST(ThemeTable, OnlyTheMissingEntryPointsTakeTheMissingPath)
{
    BesideModule standin(L"theme_standin.dll");
    ASSERT_NE(standin.Get(), nullptr);
    const VxThemeTable table(standin.Get());
    EXPECT_TRUE(table.IsAvailable());

    const HWND window = reinterpret_cast<HWND>(0x1234);
    // The loaded library returns the window itself as the theme for class lists starting with 'B',
    // and null otherwise.
    EXPECT_EQ(table.OpenThemeData(window, L"BUTTON"), reinterpret_cast<HTHEME>(window));
    EXPECT_EQ(table.OpenThemeData(window, L"EDIT"), nullptr);
    const RECT rect = {0, 0, 10, 10};
    // The library packs part into the facility and state plus rect->right into the code, so 3 and
    // 2 + 10 = 12.
    EXPECT_EQ(table.DrawThemeBackground(nullptr, nullptr, 3, 2, &rect, nullptr),
              MAKE_HRESULT(SEVERITY_SUCCESS, 3, 12));

    EXPECT_EQ(table.CloseThemeData(reinterpret_cast<HTHEME>(1)), E_NOTIMPL);
    EXPECT_EQ(table.SetWindowTheme(window, L"", L""), E_NOTIMPL);
}

TEST(ThemeTable, ProcessTableIsMadeOnce)
{
    EXPECT_EQ(&VxThemeTable::Instance(), &VxThemeTable::Instance());
}

} // namespace
