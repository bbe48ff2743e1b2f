#pragma once

// Asks the suite's pop-up component to show the clock reminder page and acts on
// the answer: turns the boot-time reminder off for good when the user asked for
// that. 1 when the user wants the clock fixed now, else 0.
int ShowTimeReminder();
