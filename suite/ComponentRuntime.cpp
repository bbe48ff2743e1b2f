#include "suite/ComponentRuntime.h"

#include "suite/ComponentRuntimeLoader.h"

#include <cstdlib>

namespace {

CComponentRuntimeLoader* g_loader = nullptr;
bool g_loaderDestroyed = false;

void DestroyLoader()
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(g_componentRuntimeCreationLock);
    delete g_loader;
    g_loader = nullptr;
    g_loaderDestroyed = true;
}

// A use after exit has destroyed the loader is a programming error; it ends the
// process with a non-continuable error that a debugger shows with its text.
[[noreturn]] void RaiseDeadReference()
{
    static const wchar_t text[] = L"Dead Reference Detected";
    ::OutputDebugStringW(text);
    const ULONG_PTR argument = reinterpret_cast<ULONG_PTR>(text);
    ::RaiseException(kDeadReferenceError, EXCEPTION_NONCONTINUABLE, 1, &argument);
    ::ExitProcess(kDeadReferenceError); // not reached: the error cannot be continued
}

CComponentRuntimeLoader& Loader()
{
    ATL::CComCritSecLock<ATL::CComAutoCriticalSection> guard(g_componentRuntimeCreationLock);
    if (g_loader == nullptr) {
        if (g_loaderDestroyed)
            RaiseDeadReference();
        g_loader = new CComponentRuntimeLoader;
        std::atexit(DestroyLoader);
    }
    return *g_loader;
}

} // namespace

LONG ZvCoInitialize(LONG reserved)
{
    return Loader().CoInitialize(reserved);
}

LONG ZvCoCreateInstance(const CLSID& classId, const IID& interfaceId, void** object)
{
    return Loader().CoCreateInstance(classId, interfaceId, object);
}

LONG ZvFreeUnusedLib()
{
    return Loader().FreeUnusedLib();
}

LONG ZvCoUninitialize()
{
    return Loader().CoUninitialize();
}
