/*
 * Tests how CComponentRuntimeLoader finds, loads, registers and frees the runtime library, and
 * tests the process-wide Zv functions built on it. The RuntimeSearch fixture empties every place
 * the loader looks before and after each test: the copies beside the executable and in the system
 * folder, the product file and two registry trees. It also requires the library not to be loaded
 * at either point. Tests copy built library variants into place, write registry default values,
 * then check which file was loaded by file identity. m_session records the calls the loaded
 * library receives and sets values the library reads.
 */
#include "suite/ComponentRuntimeLoader.h"

#include "suite/ComponentRuntime.h"
#include "suite/PopupComponent.h"
#include "tests/support/StandInRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kDefaultRuntimeKey[] = L"SOFTWARE\\Tarnwick\\QNSCommon\\QrvEngine\\CLASSES_ROOT";
// The key the product file names in these tests. Clean removes its tree.
const wchar_t kTestRuntimeKey[] = L"SOFTWARE\\TimesyncTests\\Runtime";

// Compares file identity, not path text: equal volume serial and 64-bit file index mean the same
// file whatever the spelling. A path that cannot be opened, including the empty one LoadedRuntime
// gives, yields false.
bool SameFile(const std::wstring& first, const std::wstring& second)
{
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    const std::wstring* paths[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        const HANDLE file = ::CreateFileW(paths[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        ::GetFileInformationByHandle(file, &info[i]);
        ::CloseHandle(file);
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    // Appends a backslash so a file name can follow directly.
    return std::wstring(folder) + L"\\";
}

// The file of the "radu.dll" now in the process; empty when there is none.
std::wstring LoadedRuntime()
{
    // GetModuleHandleW adds no reference, so this check does not keep the library loaded. The
    // zeroed buffer makes the result empty when the module is absent.
    const HMODULE module = ::GetModuleHandleW(L"radu.dll");
    wchar_t path[MAX_PATH] = {};
    if (module != nullptr)
        ::GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

// Every place the loader looks at starts and ends empty: no runtime in the
// executable's or the system folder, no runtime keys, no product file.
class RuntimeSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT ends the test if the library is already loaded, because a module already in the
        // process would mask where the search looked.
        ASSERT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr);
        Clean();
    }

    void TearDown() override
    {
        EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr) << "a test left the runtime loaded";
        Clean();
    }

    // Failures for things that are already absent are ignored. Deleting the parent tree of
    // kDefaultRuntimeKey removes every registration a test wrote.
    static void Clean()
    {
        ::DeleteFileW(ExecutableCopy().c_str());
        ::DeleteFileW(SystemCopy().c_str());
        ::DeleteFileW((standin::ExecutableFolder() + L"qrvcomm.dat").c_str());
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\QNSCommon");
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TimesyncTests");
    }

    static std::wstring ExecutableCopy() { return standin::ExecutableFolder() + L"radu.dll"; }
    static std::wstring SystemCopy() { return SystemFolder() + L"radu.dll"; }

    static void Place(const std::wstring& destination, const wchar_t* built = L"radu.dll")
    {
        // Copies the chosen built variant, by default the plain library, over any existing file. A
        // failure reports GetLastError.
        ASSERT_TRUE(::CopyFileW(standin::BuiltRuntime(built).c_str(), destination.c_str(), FALSE))
            << ::GetLastError();
    }

    static void Register(const wchar_t* keyPath, const std::wstring& value)
    {
        HKEY key = nullptr;
        // Opens the key under HKEY_LOCAL_MACHINE with write access, so the tests need rights to
        // write there.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }

    // The key's default value, or "(no key)".
    static std::wstring Registered(const wchar_t* keyPath)
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return L"(no key)";
        wchar_t value[MAX_PATH] = {};
        // One wchar_t is held back so that value stays null-terminated even if the stored data is
        // not. A missing value leaves it empty.
        DWORD bytes = sizeof(value) - sizeof(wchar_t);
        ::RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes);
        ::RegCloseKey(key);
        return value;
    }

    standin::CStandInSession m_session;
};

// Rows check the search order. A loadable registered file wins over the executable's folder, which
// wins over the system folder. A registered path that is missing or is not a library falls through
// to the next place. Only when the copy beside the program is loaded does the loader write that
// path into the default key.
TEST_F(RuntimeSearch, TheFirstPlaceThatHoldsALoadableRuntimeWins)
{
    enum Registration { kNothing, kBuiltRuntime, kMissingFile, kNotALibrary };
    enum Source { kNowhere, kRegisteredFile, kExecutableFolder, kSystemFolder };
    const struct
    {
        const char* name;
        Registration registration;
        bool inExecutableFolder;
        bool inSystemFolder;
        Source loadedFrom;
        bool registeredBack; // the copy beside the program is registered
    } cases[] = {
        {"registered, beside the program and in the system folder", kBuiltRuntime, true, true,
         kRegisteredFile, false},
        {"beside the program and in the system folder", kNothing, true, true, kExecutableFolder,
         true},
        {"registered file gone, beside the program", kMissingFile, true, false, kExecutableFolder,
         true},
        {"registered file no library, in the system folder", kNotALibrary, false, true,
         kSystemFolder, false},
        {"only in the system folder", kNothing, false, true, kSystemFolder, false},
        {"nowhere", kNothing, false, false, kNowhere, false},
    };
    // The kNotALibrary row registers this path; it is deleted after the loop.
    const std::wstring notALibrary = standin::TempFile(L"nal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a clean start, but the fixture cleans only around the whole test.
        Clean();
        switch (c.registration) {
        case kNothing:
            break;
        case kBuiltRuntime:
            Register(kDefaultRuntimeKey, standin::BuiltRuntime());
            break;
        case kMissingFile:
            Register(kDefaultRuntimeKey, standin::ExecutableFolder() + L"gone\\radu.dll");
            break;
        case kNotALibrary:
            Register(kDefaultRuntimeKey, notALibrary);
            break;
        }
        if (c.inExecutableFolder)
            Place(ExecutableCopy());
        if (c.inSystemFolder)
            Place(SystemCopy());
        // Taken after placing the copies, so rows where the loader must not register can show that
        // the key is unchanged.
        const std::wstring registeredBefore = Registered(kDefaultRuntimeKey);

        {
            CComponentRuntimeLoader loader;
            const LONG result = loader.CoInitialize(0);
            const std::wstring loaded = LoadedRuntime();
            switch (c.loadedFrom) {
            case kNowhere:
                // -1 is the result when no place holds a loadable runtime.
                EXPECT_EQ(result, -1);
                EXPECT_EQ(loaded, L"");
                break;
            case kRegisteredFile:
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(SameFile(loaded, standin::BuiltRuntime()));
                break;
            case kExecutableFolder:
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(SameFile(loaded, ExecutableCopy()));
                break;
            case kSystemFolder:
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(SameFile(loaded, SystemCopy()));
                break;
            }
            if (c.loadedFrom != kNowhere) {
                EXPECT_EQ(loader.CoUninitialize(), 0);
            }
        }
        EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr) << "freed after uninitialising";
        EXPECT_EQ(Registered(kDefaultRuntimeKey),
                  c.registeredBack ? ExecutableCopy() : registeredBefore);
    }
    ::DeleteFileW(notALibrary.c_str());
}

TEST_F(RuntimeSearch, TheProductFileNamesTheRuntimeKey)
{
    EXPECT_EQ(CComponentRuntimeLoader::RuntimeKeyPath(), kDefaultRuntimeKey);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // RuntimeKeyPath reads its [ProductInfo] entry.
    std::ofstream(standin::Narrow(standin::ExecutableFolder() + L"qrvcomm.dat"))
        << "[ProductInfo]\r\nradu.dll=" << standin::Narrow(kTestRuntimeKey) << "\r\n";
    EXPECT_EQ(CComponentRuntimeLoader::RuntimeKeyPath(), kTestRuntimeKey);

    // A copy found beside the program is registered under the named key only.
    Place(ExecutableCopy());
    {
        CComponentRuntimeLoader loader;
        EXPECT_EQ(loader.CoInitialize(0), 0);
        EXPECT_EQ(loader.CoUninitialize(), 0);
    }
    // When the product file names a key, the copy's path is written to that key alone.
    EXPECT_EQ(Registered(kTestRuntimeKey), ExecutableCopy());
    EXPECT_EQ(Registered(kDefaultRuntimeKey), L"(no key)");

    // The named key's registration is followed.
    ASSERT_TRUE(::DeleteFileW(ExecutableCopy().c_str()));
    // With the copy beside the program deleted, only the registration under the named key can
    // supply the runtime.
    Register(kTestRuntimeKey, standin::BuiltRuntime());
    CComponentRuntimeLoader loader;
    EXPECT_EQ(loader.CoInitialize(0), 0);
    EXPECT_TRUE(SameFile(LoadedRuntime(), standin::BuiltRuntime()));
    EXPECT_EQ(loader.CoUninitialize(), 0);
}

TEST_F(RuntimeSearch, AProductFileNamingASystemKeyIsIgnored)
{
    // The elevated program writes the runtime key: a product file naming a
    // key it does not own counts as naming none, and only the suite's default
    // key changes.
    const wchar_t kExistingSystemKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    const std::wstring systemValueBefore = Registered(kExistingSystemKey);
    // A key owned by another area, a ".." step, a leading backslash and an existing system key
    // each make RuntimeKeyPath fall back to the default key.
    const wchar_t* const refused[] = {
        L"SOFTWARE\\Microsoft\\TimesyncTests",
        L"SOFTWARE\\Classes\\TimesyncTests",
        L"SOFTWARE\\Wow6432Node\\Microsoft\\TimesyncTests",
        L"SYSTEM\\TimesyncTests",
        L"SOFTWARE\\..\\SYSTEM\\TimesyncTests",
        L"\\SOFTWARE\\Microsoft\\TimesyncTests",
        kExistingSystemKey,
    };
    Place(ExecutableCopy());
    for (const wchar_t* keyPath : refused) {
        std::ofstream(standin::Narrow(standin::ExecutableFolder() + L"qrvcomm.dat"))
            << "[ProductInfo]\r\nradu.dll=" << standin::Narrow(keyPath) << "\r\n";
        EXPECT_EQ(CComponentRuntimeLoader::RuntimeKeyPath(), kDefaultRuntimeKey) << keyPath;
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\QNSCommon");
        {
            CComponentRuntimeLoader loader;
            EXPECT_EQ(loader.CoInitialize(0), 0) << keyPath;
            EXPECT_EQ(loader.CoUninitialize(), 0) << keyPath;
        }
        EXPECT_EQ(Registered(kDefaultRuntimeKey), ExecutableCopy()) << keyPath;
        if (keyPath != kExistingSystemKey) {
            EXPECT_EQ(Registered(keyPath), L"(no key)") << keyPath;
        }
    }
    EXPECT_EQ(Registered(kExistingSystemKey), systemValueBefore);
    for (const wchar_t* created : {L"SOFTWARE\\Microsoft\\TimesyncTests",
                                   L"SOFTWARE\\Classes\\TimesyncTests", L"SYSTEM\\TimesyncTests"})
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, created);
}

TEST_F(RuntimeSearch, ARegisteredRuntimeFindsItsImportsBesideItButNotInTheCurrentDirectory)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring runtimeFolder = std::wstring(temp) + L"timesync-runtime\\";
    const std::wstring current = std::wstring(temp) + L"timesync-cwd\\";
    ::CreateDirectoryW(runtimeFolder.c_str(), nullptr);
    ::CreateDirectoryW(current.c_str(), nullptr);
    const std::wstring runtime = runtimeFolder + L"radu.dll";
    // This variant imports standin-dependency.dll. The folder is registered by full path and is
    // not the program's folder.
    Place(runtime, L"radu-with-dependency.dll");
    Register(kDefaultRuntimeKey, runtime);

    // Beside the runtime: found, although that is not the program's folder.
    Place(runtimeFolder + L"standin-dependency.dll", L"standin-dependency.dll");
    {
        CComponentRuntimeLoader loader;
        EXPECT_EQ(loader.CoInitialize(0), 0);
        EXPECT_TRUE(SameFile(LoadedRuntime(), runtime));
        EXPECT_EQ(loader.CoUninitialize(), 0);
    }
    // The dependency is freed along with the runtime.
    EXPECT_EQ(::GetModuleHandleW(L"standin-dependency.dll"), nullptr);

    // Only in the current directory and on PATH: the runtime does not load.
    ASSERT_TRUE(::MoveFileW((runtimeFolder + L"standin-dependency.dll").c_str(),
                            (current + L"standin-dependency.dll").c_str()));
    // The current directory and PATH are process-wide, so both are saved here and restored before
    // the test ends.
    wchar_t savedDirectory[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, savedDirectory);
    // 32767 characters is the largest size an environment variable can have.
    wchar_t savedPath[32767] = {};
    ::GetEnvironmentVariableW(L"PATH", savedPath, ARRAYSIZE(savedPath));
    ::SetCurrentDirectoryW(current.c_str());
    ::SetEnvironmentVariableW(L"PATH", (current + L";" + savedPath).c_str());
    {
        CComponentRuntimeLoader loader;
        // The dependency is reachable only through the current directory or PATH, so the load
        // fails, returns -1 and leaves neither library loaded.
        EXPECT_EQ(loader.CoInitialize(0), -1);
        EXPECT_EQ(LoadedRuntime(), L"");
        EXPECT_EQ(::GetModuleHandleW(L"standin-dependency.dll"), nullptr);
    }
    ::SetCurrentDirectoryW(savedDirectory);
    ::SetEnvironmentVariableW(L"PATH", savedPath);

    ::DeleteFileW((current + L"standin-dependency.dll").c_str());
    ::DeleteFileW(runtime.c_str());
    ::RemoveDirectoryW(runtimeFolder.c_str());
    ::RemoveDirectoryW(current.c_str());
}

// Copies sit in the current directory and in a folder on PATH, and the registration is a bare file
// name. Neither copy may be found, so CoInitialize fails.
TEST_F(RuntimeSearch, NeitherTheCurrentDirectoryNorPathNorARelativeRegistrationIsSearched)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring current = std::wstring(temp) + L"timesync-cwd\\";
    const std::wstring onPath = std::wstring(temp) + L"timesync-path\\";
    ::CreateDirectoryW(current.c_str(), nullptr);
    ::CreateDirectoryW(onPath.c_str(), nullptr);
    Place(current + L"radu.dll");
    Place(onPath + L"radu.dll");
    wchar_t savedDirectory[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, savedDirectory);
    wchar_t savedPath[32767] = {};
    ::GetEnvironmentVariableW(L"PATH", savedPath, ARRAYSIZE(savedPath));
    ::SetCurrentDirectoryW(current.c_str());
    ::SetEnvironmentVariableW(L"PATH", (onPath + L";" + savedPath).c_str());
    Register(kDefaultRuntimeKey, L"radu.dll");

    {
        CComponentRuntimeLoader loader;
        EXPECT_EQ(loader.CoInitialize(0), -1);
        EXPECT_EQ(LoadedRuntime(), L"");
    }

    ::SetCurrentDirectoryW(savedDirectory);
    ::SetEnvironmentVariableW(L"PATH", savedPath);
    ::DeleteFileW((current + L"radu.dll").c_str());
    ::DeleteFileW((onPath + L"radu.dll").c_str());
    ::RemoveDirectoryW(current.c_str());
    ::RemoveDirectoryW(onPath.c_str());
}

TEST_F(RuntimeSearch, ARuntimeAlreadyInTheProcessIsUsedAndNeverFreed)
{
    Place(ExecutableCopy());
    // The test loads the library itself, so the module is in the process before the loader runs.
    const HMODULE own = ::LoadLibraryW(standin::BuiltRuntime().c_str());
    ASSERT_NE(own, nullptr);
    {
        CComponentRuntimeLoader loader;
        EXPECT_EQ(loader.CoInitialize(0), 0);
        // The loader adopts the module already loaded under that name instead of loading the copy
        // beside the program.
        EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), own);
        EXPECT_EQ(loader.CoUninitialize(), 0);
        // The loader does not free a module it did not load, even after a successful
        // CoUninitialize.
        EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), own);
    }
    EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), own) << "still ours after the loader is gone";
    // An adopted module is not registered.
    EXPECT_EQ(Registered(kDefaultRuntimeKey), L"(no key)");
    ::FreeLibrary(own);
}

TEST_F(RuntimeSearch, ALibraryLackingARequiredEntryPointCountsAsMissing)
{
    // This variant lacks the uninitialise entry point. The complete copy in the system folder is
    // not used either, so CoInitialize returns -1.
    Place(ExecutableCopy(), L"radu-without-uninitialize.dll");
    Place(SystemCopy());
    CComponentRuntimeLoader loader;
    EXPECT_EQ(loader.CoInitialize(0), -1);
    EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr) << "freed again";
    EXPECT_EQ(Registered(kDefaultRuntimeKey), L"(no key)");
    // The incomplete library is freed without its initialise function ever being called, and later
    // calls return -1.
    EXPECT_EQ(m_session.CountCalls("ZvCoInitialize"), 0u);
    void* object = nullptr;
    EXPECT_EQ(loader.CoCreateInstance(kPopupComponentClassId, kPopupComponentInterfaceId, &object),
              -1);
    EXPECT_EQ(loader.CoUninitialize(), -1);
}

TEST_F(RuntimeSearch, FreeingUnusedLibrariesIsOptional)
{
    // This variant lacks only the free-unused entry point. FreeUnusedLib then returns -1 while
    // initialise and uninitialise still succeed.
    Place(ExecutableCopy(), L"radu-without-free-unused.dll");
    CComponentRuntimeLoader loader;
    EXPECT_EQ(loader.CoInitialize(0), 0);
    EXPECT_EQ(loader.FreeUnusedLib(), -1);
    EXPECT_EQ(loader.CoUninitialize(), 0);
}

TEST_F(RuntimeSearch, TheRuntimeIsFreedOnlyWhenItAgreesToUninitialise)
{
    Register(kDefaultRuntimeKey, standin::BuiltRuntime());
    CComponentRuntimeLoader loader;
    void* object = nullptr;
    // Before CoInitialize, each call returns -1 without loading anything.
    EXPECT_EQ(loader.CoCreateInstance(kPopupComponentClassId, kPopupComponentInterfaceId, &object),
              -1)
        << "nothing loads before initialising";
    EXPECT_EQ(loader.FreeUnusedLib(), -1);
    EXPECT_EQ(loader.CoUninitialize(), -1);

    EXPECT_EQ(loader.CoInitialize(0), 0);
    EXPECT_EQ(loader.FreeUnusedLib(), 0);
    // Makes the library's uninitialise return 1. The loader passes that result on and keeps the
    // library loaded until a later call returns 0.
    m_session.Set("STANDIN_RUNTIME_UNINIT_RESULT", "1");
    EXPECT_EQ(loader.CoUninitialize(), 1);
    EXPECT_NE(::GetModuleHandleW(L"radu.dll"), nullptr);
    m_session.Set("STANDIN_RUNTIME_UNINIT_RESULT", "0");
    EXPECT_EQ(loader.CoUninitialize(), 0);
    EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr);
    // Two calls show that both uninitialise attempts reached the library.
    EXPECT_EQ(m_session.CountCalls("ZvCoUninitialize"), 2u);
}

TEST_F(RuntimeSearch, TheProcessWideRuntimeMakesThePopupComponent)
{
    Register(kDefaultRuntimeKey, standin::BuiltRuntime());
    // The free Zv functions use a process-wide loader. The call log shows each call reaching the
    // library in order, and Release reports 0 remaining references.
    ASSERT_EQ(ZvCoInitialize(0), 0);
    IPopupComponent* popup = nullptr;
    EXPECT_EQ(ZvCoCreateInstance(kPopupComponentClassId, kPopupComponentInterfaceId,
                                 reinterpret_cast<void**>(&popup)),
              0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Release(), 0u);
    EXPECT_EQ(ZvFreeUnusedLib(), 0);
    EXPECT_EQ(ZvCoUninitialize(), 0);
    EXPECT_EQ(m_session.Calls(),
              (std::vector<std::string>{"ZvCoInitialize 0", "ZvCoCreateInstance popup", "Release 0",
                                        "ZvFreeUnusedLib", "ZvCoUninitialize"}));
}

// Turns an unhandled exception into a process exit whose code is the exception code, so
// EXPECT_EXIT can compare it with kDeadReferenceError.
LONG WINAPI EndQuietly(EXCEPTION_POINTERS* exception)
{
    ::ExitProcess(exception->ExceptionRecord->ExceptionCode);
}

// Registered with atexit before the first Zv call creates the process-wide loader, so it runs
// after that loader is destroyed.
void UseRuntimeAtExit()
{
    ZvFreeUnusedLib();
}

// EXPECT_EXIT runs the block in a child process, so the filter, the atexit handler and the exit
// never touch the test program.
TEST(ProcessWideRuntime, AUseAfterTheLoaderWasDestroyedAtExitIsAnError)
{
    // The loader is destroyed at exit after handlers registered before it was
    // made; this one then uses it.
    EXPECT_EXIT(
        {
            ::SetUnhandledExceptionFilter(EndQuietly);
            std::atexit(UseRuntimeAtExit);
            ZvFreeUnusedLib();
            std::exit(0);
        },
        ::testing::ExitedWithCode(static_cast<int>(kDeadReferenceError)), "");
}

} // namespace
