/*
 * Checks how ChooseSystemLibrarySource picks a path and load flags for a system library, depending
 * on whether the loader knows the system-folder search flag, and that CSystemLibrary loads what it
 * picks. One table test covers every choice against a fixed folder; two more load for real, one
 * with an empty folder, one with the folder SystemFolder returns, comparing the loaded module's
 * path without regard to case.
 */
#include "platform/SystemLibrary.h"
#include "platform/SystemLibrarySource.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

// A fixed folder makes the expected full paths in the table known in advance; only the table test
// uses it.
const wchar_t kFolder[] = L"C:\\windows\\system32";

// Windows paths compare without regard to case, so both sides are lowercased before the
// comparison.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring ModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH];
    // The returned count excludes the terminator, so it sizes the string directly.
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, length);
}

TEST(SystemLibrarySource, EachLibraryWithAndWithoutTheLoaderUpdate)
{
    struct Case
    {
        const wchar_t* library;
        LibraryLookup lookup;
        bool loaderKnowsFlag;
        const wchar_t* path;
        DWORD flags;
    } const cases[] = {
        // The loader that knows the flag searches the system folder by name.
        {L"gdiplus.dll", LibraryLookup::SystemFolder, true, L"gdiplus.dll",
         LOAD_LIBRARY_SEARCH_SYSTEM32},
        {L"oleacc.dll", LibraryLookup::SystemFolder, true, L"oleacc.dll",
         LOAD_LIBRARY_SEARCH_SYSTEM32},
        {L"bcrypt.dll", LibraryLookup::SystemFolder, true, L"bcrypt.dll",
         LOAD_LIBRARY_SEARCH_SYSTEM32},
        {L"msimg32.dll", LibraryLookup::SystemFolder, true, L"msimg32.dll",
         LOAD_LIBRARY_SEARCH_SYSTEM32},
        {L"comctl32.dll", LibraryLookup::SideBySide, true, L"comctl32.dll",
         LOAD_LIBRARY_SEARCH_SYSTEM32},
        // The older loader would refuse that flag: full paths in the system
        // folder, their imports looked for beside them.
        {L"gdiplus.dll", LibraryLookup::SystemFolder, false, L"C:\\windows\\system32\\gdiplus.dll",
         LOAD_WITH_ALTERED_SEARCH_PATH},
        {L"oleacc.dll", LibraryLookup::SystemFolder, false, L"C:\\windows\\system32\\oleacc.dll",
         LOAD_WITH_ALTERED_SEARCH_PATH},
        {L"bcrypt.dll", LibraryLookup::SystemFolder, false, L"C:\\windows\\system32\\bcrypt.dll",
         LOAD_WITH_ALTERED_SEARCH_PATH},
        {L"msimg32.dll", LibraryLookup::SystemFolder, false, L"C:\\windows\\system32\\msimg32.dll",
         LOAD_WITH_ALTERED_SEARCH_PATH},
        // comctl32 keeps its bare name so that the manifest picks version 6.
        {L"comctl32.dll", LibraryLookup::SideBySide, false, L"comctl32.dll", 0},
    };
    for (const Case& c : cases) {
        const SystemLibrarySource source =
            ChooseSystemLibrarySource(c.library, c.lookup, c.loaderKnowsFlag, kFolder);
        // The library name and flag streamed after a failure tell which row broke.
        EXPECT_EQ(source.path, c.path)
            << testing::PrintToString(c.library) << " " << c.loaderKnowsFlag;
        EXPECT_EQ(source.flags, c.flags)
            << testing::PrintToString(c.library) << " " << c.loaderKnowsFlag;
    }
}

TEST(SystemLibrarySource, WithoutASystemFolderAnOlderLoaderLoadsNothing)
{
    // With no folder, the older loader's choice has no full path to build, so the path is empty
    // and the load must fail with ERROR_PATH_NOT_FOUND still in GetLastError after construction.
    const SystemLibrarySource source =
        ChooseSystemLibrarySource(L"oleacc.dll", LibraryLookup::SystemFolder, false, L"");
    EXPECT_TRUE(source.path.empty());
    const CSystemLibrary library(source);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(SystemLibrarySource, TheFullPathLoadsTheSystemFoldersLibrary)
{
    const std::wstring folder = SystemFolder();
    ASSERT_FALSE(folder.empty());
    // A trailing backslash would double the separator in folder + L"\\oleacc.dll" and fail the
    // path comparison.
    ASSERT_NE(folder.back(), L'\\');
    // Loaded by name with the search flag or by full path, both choices must end at the same file
    // in the system folder.
    for (const bool loaderKnowsFlag : {true, false}) {
        const CSystemLibrary library(ChooseSystemLibrarySource(
            L"oleacc.dll", LibraryLookup::SystemFolder, loaderKnowsFlag, folder));
        ASSERT_TRUE(library.IsLoaded()) << loaderKnowsFlag << " error " << ::GetLastError();
        EXPECT_EQ(Lower(ModulePath(library.Module())), Lower(folder + L"\\oleacc.dll"));
        // Finding the LresultFromObject export shows the module is usable, not just mapped.
        EXPECT_NE(library.Proc<FARPROC>("LresultFromObject"), nullptr);
    }
}

} // namespace
