// A library that the stand-in runtime "radu-with-dependency" imports: where it
// cannot be found, that runtime does not load.
#include <windows.h>

extern "C" __declspec(dllexport) LONG WINAPI StandInDependencyResult()
{
    return 0;
}
