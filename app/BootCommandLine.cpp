/*
 * Decides how a start proceeds from its command line: without the /autocheck switch it is a normal
 * start, and with it the boot check runs unless the reminder value under HKEY_LOCAL_MACHINE reads
 * zero.
 */
#include "app/BootCommandLine.h"

#include "timesync/RegKeyHelper.h"

#include <shellapi.h>

#include <cwchar>

const wchar_t kReminderKeyPath[] = L"Software\\Tarnwick\\Antivirus";
const wchar_t kReminderValueName[] = L"ReminiSysTimeErr";

bool HasBootSwitch(LPCWSTR commandLine)
{
    int count = 0;
    // The argument array comes back as one block, which the LocalFree below releases.
    LPWSTR* arguments = ::CommandLineToArgvW(commandLine, &count);
    // A command line that cannot be split counts as having no switch, so the program starts
    // normally.
    if (arguments == nullptr)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = _wcsicmp(arguments[i], L"/autocheck") == 0;
    ::LocalFree(arguments);
    return found;
}

int CheckBootCommandLine(LPCWSTR commandLine)
{
    if (!HasBootSwitch(commandLine))
        return kNormalStart;

    // A missing key or value leaves the reminder enabled.
    DWORD enabled = 1;
    CRegKeyHepler key;
    key.Open(HKEY_LOCAL_MACHINE, kReminderKeyPath, KEY_READ);
    key.QueryDWORDValue(kReminderValueName, enabled);
    return enabled != 0 ? kRunBootCheck : kBootCheckDisabled;
}
