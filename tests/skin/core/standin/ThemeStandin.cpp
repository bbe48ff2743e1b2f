// A stand-in for the visual-styles library that exports only two of the four
// entry points the engine looks up, each echoing its arguments back.
#include <windows.h>

typedef HANDLE HTHEME;

extern "C" HTHEME WINAPI OpenThemeData(HWND window, LPCWSTR classList)
{
    return classList && classList[0] == L'B' ? reinterpret_cast<HTHEME>(window) : nullptr;
}

extern "C" HRESULT WINAPI DrawThemeBackground(HTHEME, HDC, int part, int state, const RECT* rect,
                                              const RECT*)
{
    return MAKE_HRESULT(SEVERITY_SUCCESS, part, state + (rect ? rect->right : 0));
}
