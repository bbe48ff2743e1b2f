#pragma once

#include "platform/Handle.h"

#include <windows.h>

// A start of the program by the user while the boot check runs in another
// process: that process holds the single-instance lock and has no window
// yet, so the later start signals this named event instead, and the boot
// check opens the main window at once.
extern const wchar_t kWindowRequestEventName[];

// The boot check's side: the event, made before the check starts.
class CWindowRequest
{
public:
    CWindowRequest();

    // Null when it could not be made; then no start can ask for the window.
    HANDLE Event() const { return m_event; }
    bool IsAsked() const;

private:
    ATL::CHandle m_event; // manual-reset
};

// The later start's side: asks a running boot check for the window. Nothing
// happens when none runs.
void RequestMainWindow();
