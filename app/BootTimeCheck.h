#pragma once

#include <windows.h>

class CSyncTimeThreadEx;

// More than this between the server's time and the local clock, in units of
// 100 ns (72 hours), raises the boot-time reminder.
const ULONGLONG kClockErrorThreshold = 2592000000000ULL;

// True when the two times are more than kClockErrorThreshold apart, either way.
bool IsClockErrorAboveThreshold(const FILETIME& serverTime, const FILETIME& localTime);

// How long the boot check waits for a first answer before it gives up
// quietly: offline at boot, behind a firewall that drops the queries, or with
// every server refusing us.
const DWORD kBootCheckBudget = 2 * 60 * 1000;

enum class BootCheckOutcome {
    ClockRight,  // within kClockErrorThreshold, or the servers do not agree it is off
    ClockOff,    // the servers agree the clock is more than kClockErrorThreshold off
    NoAnswer,    // no server answered within the budget
    WindowAsked, // the user asked for the main window meanwhile
};

// Whether the servers find the clock more than kClockErrorThreshold off. The
// thread (not yet started) asks until the first answer, for at most budget
// milliseconds; only when that one finds the clock too far off are the other
// servers and the HTTPS sites asked, once and at once, and then the clock
// must be off as far as "立即同步" would step it. A signalled windowAsked
// event (may be null) ends the check at once.
BootCheckOutcome CheckClockAtBoot(CSyncTimeThreadEx& thread, DWORD budget, HANDLE windowAsked);

// Measures the clock error and, when it is confirmed above three days, shows
// the reminder page. Non-zero when the main dialog is to be shown: the user
// asked for it on the page, or started the program meanwhile.
int RunBootTimeCheck();
