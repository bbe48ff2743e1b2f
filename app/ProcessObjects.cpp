#include "app/ProcessObjects.h"

// Started by the main dialog for each repair of the time service.
CFixTimeThread g_fixTimeThread;
// Started by the main dialog; polls until the program stops it on its way out.
CSyncTimeThread g_syncTimeThread;
WTL::CAppModule _Module;
ATL::CComAutoCriticalSection g_componentRuntimeCreationLock;
