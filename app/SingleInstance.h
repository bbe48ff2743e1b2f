#pragma once

#include <windows.h>

// Title of the main and notice windows, by which a running instance is found.
extern const wchar_t kMainWindowTitle[];
extern const wchar_t kSingleInstanceMutexName[];

// True when this process now holds the single-instance lock. Otherwise brings
// the running instance's window to the front (when there is one) and returns false.
bool AcquireSingleInstance();
