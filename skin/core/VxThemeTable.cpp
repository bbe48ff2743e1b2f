/*
 * Wraps four visual-styles functions so that callers never have to link to them. One process-wide
 * table is built on first use from the module handle. Each wrapper calls through its function
 * pointer when the lookup found it, and otherwise returns null or E_NOTIMPL.
 */
#include "skin/core/VxThemeTable.h"

namespace {

template <typename Function> Function Lookup(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

VxThemeTable& VxThemeTable::Instance()
{
    // GetModuleHandleW only finds an already loaded module, so a process without uxtheme.dll gets
    // a table whose entries are all null.
    static VxThemeTable table(GetModuleHandleW(L"uxtheme.dll"));
    return table;
}

VxThemeTable::VxThemeTable(HMODULE module)
{
    if (!module)
        return;
    // The table counts as available once the module exists, even if a single lookup fails, so each
    // wrapper still checks its own pointer.
    m_available = 1;
    m_openThemeData = Lookup<OpenThemeDataFn>(module, "OpenThemeData");
    m_closeThemeData = Lookup<CloseThemeDataFn>(module, "CloseThemeData");
    m_drawThemeBackground = Lookup<DrawThemeBackgroundFn>(module, "DrawThemeBackground");
    m_setWindowTheme = Lookup<SetWindowThemeFn>(module, "SetWindowTheme");
}

HTHEME VxThemeTable::OpenThemeData(HWND window, LPCWSTR classList) const
{
    return m_openThemeData ? m_openThemeData(window, classList) : nullptr;
}

HRESULT VxThemeTable::CloseThemeData(HTHEME theme) const
{
    return m_closeThemeData ? m_closeThemeData(theme) : E_NOTIMPL;
}

HRESULT VxThemeTable::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                          const RECT* rect, const RECT* clip) const
{
    return m_drawThemeBackground ? m_drawThemeBackground(theme, dc, part, state, rect, clip)
                                 : E_NOTIMPL;
}

HRESULT VxThemeTable::SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR idList) const
{
    return m_setWindowTheme ? m_setWindowTheme(window, subAppName, idList) : E_NOTIMPL;
}
