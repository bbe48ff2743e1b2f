#pragma once

#include <windows.h>

// Where the boot-time reminder switch lives (HKEY_LOCAL_MACHINE).
extern const wchar_t kReminderKeyPath[];
extern const wchar_t kReminderValueName[];

enum BootCheckDecision : int {
    kBootCheckDisabled = -1, // "/autocheck" with the reminder switched off: show nothing
    kNormalStart = 0,        // no "/autocheck": show the main dialog
    kRunBootCheck = 1,       // "/autocheck" with the reminder on: run the boot-time check
};

int CheckBootCommandLine(LPCWSTR commandLine);
// Whether "/autocheck" is one of the arguments, in any case.
bool HasBootSwitch(LPCWSTR commandLine);
