#pragma once

#include <windows.h>

// Title of the main and notice windows, by which a running instance is found.
extern const wchar_t kMainWindowTitle[];
extern const wchar_t kSingleInstanceMutexName[];

// True when this process now holds the single-instance lock. Otherwise brings
// the running instance's window to the front (when there is one), or asks for
// it when it has none yet (a boot check runs there) and askForWindow is set,
// and returns false.
bool AcquireSingleInstance(bool askForWindow);
