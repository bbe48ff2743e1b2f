#include "app/ProcessObjects.h"

WTL::CAppModule _Module;
