#pragma once

#include <windows.h>
#include <uxtheme.h>

// Optional access to the visual-styles library. The process-wide table is
// filled on first use from uxtheme.dll only when that module is already loaded
// in the process; the engine never loads it itself. Each operation calls
// through the table and, when the entry point is missing, does nothing and
// returns no theme or E_NOTIMPL.
class VxThemeTable
{
public:
    // The process-wide table. Only the user-interface thread uses it.
    static VxThemeTable& Instance();

    // A table filled from the given module (none: every entry missing).
    explicit VxThemeTable(HMODULE module);

    bool IsAvailable() const { return m_available != 0; }

    HTHEME OpenThemeData(HWND window, LPCWSTR classList) const;
    HRESULT CloseThemeData(HTHEME theme) const;
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                const RECT* clip) const;
    HRESULT SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR idList) const;

private:
    typedef HTHEME(WINAPI* OpenThemeDataFn)(HWND, LPCWSTR);
    typedef HRESULT(WINAPI* CloseThemeDataFn)(HTHEME);
    typedef HRESULT(WINAPI* DrawThemeBackgroundFn)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT(WINAPI* SetWindowThemeFn)(HWND, LPCWSTR, LPCWSTR);

    DWORD m_available = 0;
    OpenThemeDataFn m_openThemeData = nullptr;
    CloseThemeDataFn m_closeThemeData = nullptr;
    DrawThemeBackgroundFn m_drawThemeBackground = nullptr;
    SetWindowThemeFn m_setWindowTheme = nullptr;
};
