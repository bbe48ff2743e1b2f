#pragma once

#include <windows.h>

class CSyncTimeThreadEx;

// More than this between the server's time and the local clock, in units of
// 100 ns (72 hours), raises the boot-time reminder.
const ULONGLONG kClockErrorThreshold = 2592000000000ULL;

// True when the two times are more than kClockErrorThreshold apart, either way.
bool IsClockErrorAboveThreshold(const FILETIME& serverTime, const FILETIME& localTime);

// Whether the servers find the clock more than kClockErrorThreshold off. The
// thread (not yet started) asks until the first answer; only when that one
// finds the clock too far off are the other servers and the HTTPS sites
// asked, once and at once, and then the clock must be off as far as
// "立即同步" would step it.
bool IsClockErrorConfirmed(CSyncTimeThreadEx& thread);

// Measures the clock error and, when it is confirmed above three days, shows
// the reminder page. Non-zero when the main dialog is to be shown.
int RunBootTimeCheck();
