#pragma once

#include <windows.h>

// Loads the skin tables and runs the main dialog modally; returns its end code.
int RunMainWindow(HINSTANCE instance);
