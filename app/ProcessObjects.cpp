#include "app/ProcessObjects.h"

WTL::CAppModule _Module;
CCriticalSection g_componentRuntimeCreationLock;
