/*
 * Holds the per-thread slot that CWindowImplBaseT::Create fills and StartWindowProc empties, and
 * registers each window class lazily.
 */
#include "platform/WindowImpl.h"

namespace ATL {

namespace detail {

void*& WindowBeingCreated()
{
    // Per thread, so windows created at the same time on different threads never pick up each
    // other's object.
    static thread_local void* creating = nullptr;
    return creating;
}

} // namespace detail

CWndClassInfo::CWndClassInfo(UINT style, int background, LPCWSTR cursor)
    : m_style(style), m_background(background), m_cursor(cursor),
      m_name(L"WindowImpl:" + std::to_wstring(reinterpret_cast<UINT_PTR>(this)))
{}

ATOM CWndClassInfo::Register(WNDPROC procedure)
{
    // Later calls return the stored atom and ignore 'procedure'; a failed registration leaves 0,
    // so the next call tries again.
    if (m_atom != 0)
        return m_atom;
    WNDCLASSEXW windowClass{sizeof(windowClass)};
    windowClass.style = m_style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, m_cursor);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(m_background));
    windowClass.lpszClassName = m_name.c_str();
    m_atom = ::RegisterClassExW(&windowClass);
    return m_atom;
}

} // namespace ATL
