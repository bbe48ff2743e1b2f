#pragma once

#include <windows.h>

// Registers the common controls' window classes (InitCommonControlsEx) from
// comctl32.dll loaded at run time, after the library search has been limited
// to the system folder: an import of comctl32 would have its own imports (the
// visual-styles library among them) looked for in the program's folder before
// any of our code runs. The library is named without a path, also where the
// loader is too old for the system-folder flag, so that the manifest's
// activation context still picks version 6. The library stays loaded for the
// life of the process, as its classes must. False when the library or the
// function is missing or the call fails.
bool InitializeCommonControls(DWORD classes);
