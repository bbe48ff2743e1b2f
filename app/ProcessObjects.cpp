#include "app/ProcessObjects.h"

// Started by the main dialog for each repair of the time service.
CFixTimeThread g_fixTimeThread;
WTL::CAppModule _Module;
CCriticalSection g_componentRuntimeCreationLock;
