#pragma once

#include "platform/CriticalSection.h"

#include <windows.h>

// The suite's component runtime, reached through one process-wide loader that
// is made on first use and destroyed when the process exits. Each function
// returns -1 while the runtime or its entry point is missing.
LONG ZvCoInitialize(LONG reserved);
LONG ZvCoCreateInstance(const CLSID& classId, const IID& interfaceId, void** object);
LONG ZvFreeUnusedLib();
LONG ZvCoUninitialize();

// Guards the making of the process-wide loader; defined with the other
// process-wide objects of the program.
extern ATL::CComAutoCriticalSection g_componentRuntimeCreationLock;

// Raised, with the text "Dead Reference Detected" as its only argument, when
// the runtime is used after the process-wide loader was destroyed at exit.
const DWORD kDeadReferenceError = 0xE0DEAD00;
