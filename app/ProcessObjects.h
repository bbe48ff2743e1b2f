#pragma once

#include "platform/AppModule.h"
#include "suite/ComponentRuntime.h"
#include "timesync/FixTimeThread.h"
#include "timesync/SyncTimeThread.h"

// Objects that live for the whole process, constructed before wWinMain in the
// order of their definitions in ProcessObjects.cpp.
extern CFixTimeThread g_fixTimeThread;
extern CSyncTimeThread g_syncTimeThread;
extern WTL::CAppModule _Module;
