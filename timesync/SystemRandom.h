#pragma once

#include <windows.h>

// Fills bytes with the output of the system's cryptographic random number
// generator. bcrypt.dll is loaded from the system folder for the call: it is
// not one of the libraries Windows always takes from there, and the program
// runs elevated from folders the user can write to. False with the reason in
// the thread's last error.
bool FillWithSystemRandom(void* bytes, ULONG length);
