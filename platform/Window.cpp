/*
 * Implements the style changes and centring of the window wrapper. ModifyStyle and ModifyStyleEx
 * share one helper that rewrites a window long only when its bits really change and, when flags
 * are given, lets SetWindowPos apply the change. CenterWindow picks the area to centre in,
 * computes the edges with CentredEdge and, for top-level windows only, pulls them back inside the
 * monitor's work area with Clamp.
 */
#include "platform/Window.h"

namespace ATL {

namespace {

BOOL ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    const DWORD old = static_cast<DWORD>(::GetWindowLongW(window, index));
    const DWORD changed = (old & ~remove) | add;
    // An unchanged value returns FALSE without writing or repositioning, for example when every
    // added bit is already set.
    if (changed == old)
        return FALSE;
    ::SetWindowLongW(window, index, static_cast<LONG>(changed));
    if (flags != 0)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// Where a window of 'size' centred over 'area' lands: its left or top edge.
LONG CentredEdge(LONG areaStart, LONG areaEnd, LONG size)
{
    // Example: area 0..1000 and size 400 give 300; a window wider than the area gets an edge
    // before it, so size 1200 gives -100.
    return areaStart + (areaEnd - areaStart - size) / 2;
}

// Moves a span back inside [low, high) as far as it fits, the low edge first.
LONG Clamp(LONG start, LONG size, LONG low, LONG high)
{
    // Example: start 900, size 400, range 0..1000 moves to 600; a span larger than the range ends
    // at 'low', so its left or top edge stays visible.
    if (start + size > high)
        start = high - size;
    if (start < low)
        start = low;
    return start;
}

} // namespace

BOOL CWindow::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

BOOL CWindow::CenterWindow(HWND center)
{
    const bool child = (GetStyle() & WS_CHILD) != 0;
    // Without a target a top-level window centres over its owner; with no owner 'center' stays
    // null and the work area is used.
    if (center == nullptr && !child)
        center = ::GetWindow(m_hWnd, GW_OWNER);

    RECT window;
    if (!GetWindowRect(&window))
        return FALSE;
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;

    RECT area;
    RECT limits;
    if (child) {
        // A child is centred in its parent's client area, in its coordinates.
        ::GetClientRect(::GetParent(m_hWnd), &limits);
        area = limits;
    } else {
        const HMONITOR monitor =
            ::MonitorFromWindow(center != nullptr ? center : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{sizeof(info)};
        if (!::GetMonitorInfoW(monitor, &info))
            return FALSE;
        limits = info.rcWork;
        area = limits;
        // A hidden or minimised target is ignored, leaving the whole work area as the area to
        // centre in.
        if (center != nullptr && ::IsWindowVisible(center) && !::IsIconic(center))
            ::GetWindowRect(center, &area);
    }

    LONG left = CentredEdge(area.left, area.right, width);
    LONG top = CentredEdge(area.top, area.bottom, height);
    // Children are not clamped, so one larger than its parent's client area keeps its negative
    // offset.
    if (!child) {
        left = Clamp(left, width, limits.left, limits.right);
        top = Clamp(top, height, limits.top, limits.bottom);
    }
    return ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace ATL
