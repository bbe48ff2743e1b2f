/*
 * Keeps one tooltip window per view, with one tool whose rectangle and text follow the element
 * under the pointer. Create must come before the other calls, because Relay and Track do nothing
 * while there is no tooltip window. Relay passes on mouse messages so the tooltip can time its
 * show and hide. Track, called when the hovered element changes, sets the tool's text and
 * rectangle.
 */
#include "skin/core/VxViewToolTip.h"

#include "skin/core/VxWindow.h"

#include <commctrl.h>

namespace {

TOOLINFOW Tool(HWND view)
{
    TOOLINFOW tool = {};
    // uId 0 without TTF_IDISHWND makes the tool a rectangle inside the view, identified by view
    // and id in every later message.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = view;
    tool.uId = 0;
    return tool;
}

} // namespace

void CVxViewToolTip::Create(HWND view)
{
    Destroy();
    m_window =
        ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_NOPREFIX | TTS_ALWAYSTIP,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, view, nullptr,
                          ::GetModuleHandleW(nullptr), nullptr);
    // If creation fails, m_view stays null (Destroy cleared it), and every other method returns
    // early.
    if (m_window == nullptr)
        return;
    m_view = view;
    m_text.clear();
    // A rectangle tool, empty until the pointer is over an element with a tip.
    TOOLINFOW tool = Tool(view);
    tool.lpszText = const_cast<LPWSTR>(m_text.c_str());
    ::SendMessageW(m_window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_window, TTM_ACTIVATE, TRUE, 0);
}

void CVxViewToolTip::Destroy()
{
    // IsWindow covers a tooltip already destroyed with its owner view, so a stale handle is never
    // destroyed twice.
    if (m_window != nullptr && ::IsWindow(m_window))
        ::DestroyWindow(m_window);
    m_window = nullptr;
    m_view = nullptr;
}

void CVxViewToolTip::Relay(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (m_window == nullptr)
        return;
    MSG relayed = {m_view, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
    const DWORD position = ::GetMessagePos();
    // The short casts keep negative screen coordinates, such as those on a monitor left of the
    // primary one.
    relayed.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::SendMessageW(m_window, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void CVxViewToolTip::Track(const CVxWindow* element)
{
    if (m_window == nullptr)
        return;
    ::SendMessageW(m_window, TTM_POP, 0, 0);
    // A null element leaves m_text empty, so the GetRect below is only reached when the element is
    // not null.
    m_text = element != nullptr ? element->GetTip() : std::wstring();
    TOOLINFOW tool = Tool(m_view);
    tool.lpszText = const_cast<LPWSTR>(m_text.c_str());
    ::SendMessageW(m_window, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Without a tip, the rectangle stays zero and the tool covers nothing, so no tip shows over
    // that element.
    if (!m_text.empty())
        tool.rect = element->GetRect();
    ::SendMessageW(m_window, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}
