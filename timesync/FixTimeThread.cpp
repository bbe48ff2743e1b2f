#include "timesync/FixTimeThread.h"

#include "timesync/RegKeyHelper.h"
#include "timesync/ServiceHandle.h"
#include "timesync/TimeServers.h"

#include <algorithm>

namespace {

const wchar_t kTimeServiceName[] = L"W32Time";

const wchar_t kConfigKey[] = L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Config";
const wchar_t kServersKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DateTime\\Servers";
const wchar_t kParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters";
const wchar_t kNtpClientKey[] =
    L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\TimeProviders\\NtpClient";

// The service's keys (under HKEY_LOCAL_MACHINE), in the order they are
// opened up and written.
const LPCWSTR kTimeServiceKeys[] = {kConfigKey, kServersKey, kParametersKey, kNtpClientKey};

struct TimeServiceValue
{
    LPCWSTR keyPath;
    LPCWSTR name;
    DWORD type; // REG_DWORD: number; REG_SZ: text
    DWORD number;
    LPCWSTR text;
};

// No limit on how far the service may correct the clock in one step.
const DWORD kNoPhaseLimit = 0xFFFFFFFF;
const DWORD kAllAnnounceFlags = 0xFFFFFFFF;

// Every value the repair writes, grouped by key in the order of kTimeServiceKeys.
const TimeServiceValue kTimeServiceValues[] = {
    {kConfigKey, L"MaxNegPhaseCorrection", REG_DWORD, kNoPhaseLimit, nullptr},
    {kConfigKey, L"MaxPosPhaseCorrection", REG_DWORD, kNoPhaseLimit, nullptr},
    {kConfigKey, L"AnnounceFlags", REG_DWORD, kAllAnnounceFlags, nullptr},
    // Server entry "2" is our own server, and the default value selects it.
    {kServersKey, L"2", REG_SZ, 0, kTimeServers[0]},
    {kServersKey, L"", REG_SZ, 0, L"2"},
    {kParametersKey, L"Type", REG_SZ, 0, L"NTP"},
    // Both names end with a space character and are written exactly so.
    {kParametersKey, L"GetDcBackoffMinutes ", REG_DWORD, 1, nullptr},
    {kParametersKey, L"GetDcBackoffMaxTimes ", REG_DWORD, 0, nullptr},
    {kNtpClientKey, L"SpecialPollInterval", REG_DWORD, 30, nullptr},
};

const DWORD kTimeServiceAccess =
    DELETE | SERVICE_STOP | SERVICE_START | SERVICE_QUERY_STATUS | SERVICE_CHANGE_CONFIG;

const wchar_t kQueryFailedText[] = L"Query Services Status Fail!\r\n";
const wchar_t kStartFailedText[] = L"start service error";
const wchar_t kStartedText[] = L"start success";
const wchar_t kStopFailedText[] = L"stop service error。";
const wchar_t kStoppedText[] = L"stop success。";

// Adds full access for the Administrators group to each key; nothing is
// removed from the keys' access lists. A key that cannot be opened up is
// still written below if it can be opened for writing.
void OpenUpTimeServiceKeys()
{
    CRegKeySecurityHelper security;
    for (const LPCWSTR path : kTimeServiceKeys)
        security.GrantAccess(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS, TRUE);
}

// Writes the values of every key that can be opened; a missing key is skipped.
void WriteTimeServiceValues()
{
    CRegKeyHepler key;
    for (const LPCWSTR path : kTimeServiceKeys) {
        if (key.Open(HKEY_LOCAL_MACHINE, path, KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
            continue;
        for (const TimeServiceValue& value : kTimeServiceValues) {
            if (value.keyPath != path)
                continue;
            if (value.type == REG_DWORD)
                key.SetDWORDValue(value.name, value.number);
            else
                key.SetStringValue(value.name, value.text, REG_SZ);
        }
    }
}

bool OpenTimeService(CServiceHandle& manager, CServiceHandle& service)
{
    manager.Attach(::OpenSCManagerW(nullptr, SERVICES_ACTIVE_DATABASEW, SC_MANAGER_ALL_ACCESS));
    if (manager == nullptr)
        return false;
    service.Attach(::OpenServiceW(manager, kTimeServiceName, kTimeServiceAccess));
    return service != nullptr;
}

DWORD ServicePollPause(DWORD waitHint)
{
    if (waitHint == 0)
        return CFixTimeThread::kMinServicePollMs;
    return (std::min)(waitHint, CFixTimeThread::kMaxServicePollMs);
}

} // namespace

DWORD CFixTimeThread::Run()
{
    m_result = FixTimeService();
    return 0;
}

HRESULT CFixTimeThread::FixTimeService()
{
    OpenUpTimeServiceKeys();
    WriteTimeServiceValues();

    // Declared in this order so that the service handle is closed first.
    CServiceHandle manager;
    CServiceHandle service;
    if (!OpenTimeService(manager, service))
        return E_FAIL;

    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service, &status)) {
        WriteDebugText(kQueryFailedText);
        return E_FAIL;
    }

    // Each step opens the service anew and reports its own outcome; the
    // repair goes on regardless of it.
    if (status.dwCurrentState == SERVICE_RUNNING)
        ControlTimeService(FALSE);
    ControlTimeService(TRUE);
    return S_OK;
}

void CFixTimeThread::ControlTimeService(BOOL start)
{
    CServiceHandle manager;
    CServiceHandle service;
    if (!OpenTimeService(manager, service))
        return;

    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service, &status)) {
        WriteDebugText(kQueryFailedText);
        return;
    }
    const bool stopped = status.dwCurrentState == SERVICE_STOPPED;
    if (start ? !stopped : stopped)
        return;

    // A disabled service would refuse to start.
    ::ChangeServiceConfigW(service, SERVICE_NO_CHANGE, SERVICE_AUTO_START, SERVICE_NO_CHANGE,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    if (start) {
        if (!::StartServiceW(service, 0, nullptr)) {
            WriteDebugText(kStartFailedText);
            return;
        }
        WaitForServiceState(service, SERVICE_RUNNING, kStartedText, kStartFailedText);
    } else {
        if (!::ControlService(service, SERVICE_CONTROL_STOP, &status)) {
            WriteDebugText(kStopFailedText);
            return;
        }
        WaitForServiceState(service, SERVICE_STOPPED, kStoppedText, kStopFailedText);
    }
}

void CFixTimeThread::WaitForServiceState(SC_HANDLE service, DWORD targetState, LPCWSTR reachedText,
                                         LPCWSTR gaveUpText)
{
    // Every round pauses before it looks at the state, also when the status
    // already shows the target state.
    DWORD waited = 0;
    for (;;) {
        SERVICE_STATUS status{};
        if (!::QueryServiceStatus(service, &status))
            return;
        const DWORD pause =
            (std::min)(ServicePollPause(status.dwWaitHint), kMaxServiceStepWaitMs - waited);
        PauseForService(pause);
        waited += pause;
        if (status.dwCurrentState == targetState) {
            WriteDebugText(reachedText);
            return;
        }
        if (waited >= kMaxServiceStepWaitMs) {
            WriteDebugText(gaveUpText);
            return;
        }
    }
}

void CFixTimeThread::WriteDebugText(LPCWSTR text)
{
    ::OutputDebugStringW(text);
}

void CFixTimeThread::PauseForService(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}
