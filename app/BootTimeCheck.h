#pragma once

#include <windows.h>

// More than this between the server's time and the local clock, in units of
// 100 ns (72 hours), raises the boot-time reminder.
const ULONGLONG kClockErrorThreshold = 2592000000000ULL;

// True when the two times are more than kClockErrorThreshold apart, either way.
bool IsClockErrorAboveThreshold(const FILETIME& serverTime, const FILETIME& localTime);

// Measures the clock error once and, when it exceeds three days, shows the
// reminder page. Non-zero when the main dialog is to be shown.
int RunBootTimeCheck();
