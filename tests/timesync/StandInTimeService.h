#pragma once

#include "timesync/ServiceHandle.h"

#include <windows.h>

#include <string>

// The time service's registration in the test prefix, pointed at the stand-in
// service built beside the tests (tests/timesync/service). Its arguments choose
// how the stand-in behaves.
class CStandInTimeService
{
public:
    // True only under Wine with a prefix of its own, where replacing the time
    // service harms nothing.
    static bool MayReplaceTimeService();

    // Registers W32Time (or re-registers it, stopping it first) as the stand-in
    // with these arguments and start type.
    bool Install(const std::wstring& arguments, DWORD startType = SERVICE_DEMAND_START);
    // Registers W32Time with a binary that does not exist.
    bool InstallMissingBinary();
    bool Remove();

    // Starts the service and waits until it runs.
    bool Start();
    // Stops the service and waits until it has stopped.
    bool Stop();

    // 0 when the status cannot be read.
    DWORD State();
    // Its start type, or -1 when the configuration cannot be read.
    DWORD StartType();
    DWORD ProcessId();

private:
    bool Register(const std::wstring& commandLine, DWORD startType);
    bool Open();
    bool WaitForState(DWORD state, DWORD timeoutMs);

    CServiceHandle m_manager;
    CServiceHandle m_service;
};
