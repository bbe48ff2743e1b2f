#include "StandInTimeService.h"

#include <vector>

namespace {

const wchar_t kServiceName[] = L"W32Time";
const DWORD kStateTimeoutMs = 15000;

std::wstring TestFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps everything up to the last separator, so C:\t\a.exe gives C:\t\; with no separator,
    // npos + 1 wraps to 0 and the folder is empty.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder;
}

bool EndsWith(const std::wstring& text, const std::wstring& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

bool CStandInTimeService::MayReplaceTimeService()
{
    // Wine is recognised by ntdll exporting wine_get_version; where that lookup fails, nothing may
    // be replaced.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr)
        return false;
    wchar_t prefix[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    // Zero means the variable is unset; a length of MAX_PATH or more is the size the value would
    // need, so the value did not fit.
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring path(prefix);
    // Trailing slashes are dropped before the check, so both /p/.wine and /p/.wine/ count as the
    // default prefix and are refused.
    while (!path.empty() && path.back() == L'/')
        path.pop_back();
    return !EndsWith(path, L"/.wine");
}

bool CStandInTimeService::Install(const std::wstring& arguments, DWORD startType)
{
    return Register(L"\"" + TestFolder() + L"stand_in_time_service.exe\" " + arguments, startType);
}

bool CStandInTimeService::InstallMissingBinary()
{
    return Register(L"\"" + TestFolder() + L"no_such_time_service.exe\"", SERVICE_DEMAND_START);
}

bool CStandInTimeService::Register(const std::wstring& commandLine, DWORD startType)
{
    // An existing registration is stopped before ChangeServiceConfigW, and a failed stop leaves it
    // unchanged; creation is reached only when Open failed with the manager open.
    if (Open()) {
        if (!Stop())
            return false;
        return ::ChangeServiceConfigW(m_service, SERVICE_WIN32_OWN_PROCESS, startType,
                                      SERVICE_ERROR_NORMAL, commandLine.c_str(), nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr) != FALSE;
    }
    if (m_manager == nullptr)
        return false;
    m_service.Attach(::CreateServiceW(m_manager, kServiceName, kServiceName, SERVICE_ALL_ACCESS,
                                      SERVICE_WIN32_OWN_PROCESS, startType, SERVICE_ERROR_NORMAL,
                                      commandLine.c_str(), nullptr, nullptr, nullptr, nullptr,
                                      nullptr));
    return m_service != nullptr;
}

bool CStandInTimeService::Open()
{
    if (m_service != nullptr)
        return true;
    if (m_manager == nullptr)
        m_manager.Attach(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (m_manager == nullptr)
        return false;
    m_service.Attach(::OpenServiceW(m_manager, kServiceName, SERVICE_ALL_ACCESS));
    return m_service != nullptr;
}

bool CStandInTimeService::Remove()
{
    // A service that does not exist counts as removed, judged by the error the failed open left
    // behind.
    if (!Open())
        return ::GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
    const bool removed = Stop() && ::DeleteService(m_service);
    // Dropping the cached handle makes a later Install take the creation path.
    m_service.Close();
    return removed;
}

bool CStandInTimeService::Start()
{
    return Open() && ::StartServiceW(m_service, 0, nullptr) &&
           WaitForState(SERVICE_RUNNING, kStateTimeoutMs);
}

bool CStandInTimeService::Stop()
{
    if (!Open())
        return ::GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
    if (State() == SERVICE_STOPPED)
        return true;
    // A stand-in that is stopping already refuses the request and stops by itself.
    SERVICE_STATUS status{};
    ::ControlService(m_service, SERVICE_CONTROL_STOP, &status);
    return WaitForState(SERVICE_STOPPED, kStateTimeoutMs);
}

DWORD CStandInTimeService::State()
{
    SERVICE_STATUS status{};
    // 0 is no valid service state, so WaitForState keeps polling while the status cannot be read.
    if (!Open() || !::QueryServiceStatus(m_service, &status))
        return 0;
    return status.dwCurrentState;
}

DWORD CStandInTimeService::StartType()
{
    DWORD needed = 0;
    if (!Open())
        return static_cast<DWORD>(-1);
    ::QueryServiceConfigW(m_service, nullptr, 0, &needed);
    // The first query only reports the size needed; a needed size of 0 means that query failed
    // before reporting one.
    std::vector<BYTE> buffer(needed);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (needed == 0 || !::QueryServiceConfigW(m_service, config, needed, &needed))
        return static_cast<DWORD>(-1);
    return config->dwStartType;
}

DWORD CStandInTimeService::ProcessId()
{
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!Open() ||
        !::QueryServiceStatusEx(m_service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                sizeof(status), &needed))
        return 0;
    return status.dwProcessId;
}

bool CStandInTimeService::WaitForState(DWORD state, DWORD timeoutMs)
{
    const DWORD began = ::GetTickCount();
    while (State() != state) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap; the state
        // is polled every 20 ms.
        if (::GetTickCount() - began >= timeoutMs)
            return false;
        ::Sleep(20);
    }
    return true;
}
