#include "suite/ComponentRuntimeLoader.h"

#include "platform/RegKey.h"
#include "suite/RuntimeKeyName.h"

#include <shlwapi.h>

#include <cwchar>
#include <vector>

const wchar_t CComponentRuntimeLoader::kRuntimeFileName[] = L"radu.dll";

namespace {

const wchar_t kDefaultRuntimeKey[] = L"SOFTWARE\\Tarnwick\\QNSCommon"
                                     L"\\QrvEngine\\CLASSES_ROOT";

std::wstring ModuleFileName(HMODULE module)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// The folder of a file path, with its trailing backslash.
std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The folder of the module that holds this code, whichever program it is part of.
std::wstring ProgramFolder()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ProgramFolder), &module);
    return FolderOf(ModuleFileName(module));
}

std::wstring ExecutableFolder()
{
    return FolderOf(ModuleFileName(nullptr));
}

// The key's default value when it is a string; empty otherwise.
std::wstring ReadDefaultValue(const std::wstring& keyPath)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::wstring();
    ATL::CRegKey owner;
    owner.m_hKey = key;

    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    // The stored string need not end with a zero: one more character stays zero.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                           &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    return std::wstring(text.data());
}

// Registers the runtime's path as the key's default value, creating the key
// when it is missing; a path already registered (in any case) is left alone.
void RegisterPath(const std::wstring& keyPath, const std::wstring& path)
{
    if (::_wcsicmp(ReadDefaultValue(keyPath).c_str(), path.c_str()) == 0)
        return;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    ATL::CRegKey owner;
    owner.m_hKey = key;
    owner.SetStringValue(nullptr, path.c_str());
}

bool IsReadableFile(const std::wstring& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

// Loads a library by its full path when the path names a readable file. Its
// own imports are looked for beside it and in the system folder only.
HMODULE LoadByFullPath(const std::wstring& path)
{
    if (path.empty() || ::PathIsRelativeW(path.c_str()) || !IsReadableFile(path))
        return nullptr;
    return ::LoadLibraryExW(path.c_str(), nullptr,
                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

CComponentRuntimeLoader::~CComponentRuntimeLoader()
{
    Forget();
}

std::wstring CComponentRuntimeLoader::RuntimeKeyPath()
{
    const std::wstring productFile = ExecutableFolder() + L"qrvcomm.dat";
    wchar_t key[512] = {};
    ::GetPrivateProfileStringW(L"ProductInfo", kRuntimeFileName, L"", key, ARRAYSIZE(key),
                               productFile.c_str());
    // A key the program may not write is treated as if the entry were missing.
    return IsAcceptableRuntimeKey(key) ? std::wstring(key) : std::wstring(kDefaultRuntimeKey);
}

LONG CComponentRuntimeLoader::CoInitialize(LONG reserved)
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(m_lock);
    if (m_module == nullptr && !Load())
        return -1;
    return m_initialize(reserved);
}

LONG CComponentRuntimeLoader::CoCreateInstance(const CLSID& classId, const IID& interfaceId,
                                               void** object)
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(m_lock);
    if (m_createInstance == nullptr)
        return -1;
    return m_createInstance(classId, interfaceId, object);
}

LONG CComponentRuntimeLoader::FreeUnusedLib()
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(m_lock);
    if (m_freeUnusedLib == nullptr)
        return -1;
    return m_freeUnusedLib();
}

LONG CComponentRuntimeLoader::CoUninitialize()
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(m_lock);
    if (m_uninitialize == nullptr)
        return -1;
    const LONG result = m_uninitialize();
    if (result == 0)
        Forget();
    return result;
}

bool CComponentRuntimeLoader::Load()
{
    if (const HMODULE present = ::GetModuleHandleW(kRuntimeFileName))
        return Accept(present, false);

    const std::wstring keyPath = RuntimeKeyPath();
    if (const HMODULE registered = LoadByFullPath(ReadDefaultValue(keyPath)))
        return Accept(registered, true);

    for (const std::wstring& folder : {ProgramFolder(), ExecutableFolder()}) {
        const std::wstring path = folder + kRuntimeFileName;
        if (const HMODULE module = LoadByFullPath(path)) {
            if (!Accept(module, true))
                return false;
            RegisterPath(keyPath, path);
            return true;
        }
    }

    // Only the system folders: never the current directory or PATH, where
    // anyone could leave a library for an elevated process to run.
    const HMODULE system =
        ::LoadLibraryExW(kRuntimeFileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return system != nullptr && Accept(system, true);
}

bool CComponentRuntimeLoader::Accept(HMODULE module, bool loadedHere)
{
    m_module = module;
    m_loadedHere = loadedHere;
    m_initialize = reinterpret_cast<InitializeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "ZvCoInitialize")));
    m_createInstance = reinterpret_cast<CreateInstanceFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "ZvCoCreateInstance")));
    m_freeUnusedLib = reinterpret_cast<PlainFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "ZvFreeUnusedLib")));
    m_uninitialize = reinterpret_cast<PlainFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "ZvCoUninitialize")));
    if (m_initialize != nullptr && m_createInstance != nullptr && m_uninitialize != nullptr)
        return true;
    Forget();
    return false;
}

void CComponentRuntimeLoader::Forget()
{
    if (m_loadedHere)
        ::FreeLibrary(m_module);
    m_module = nullptr;
    m_loadedHere = false;
    m_initialize = nullptr;
    m_createInstance = nullptr;
    m_freeUnusedLib = nullptr;
    m_uninitialize = nullptr;
}
