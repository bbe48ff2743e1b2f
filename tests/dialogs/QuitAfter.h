#pragma once

#include <windows.h>

// A guard for scripts whose last step is real key input: if the dialog is
// still open after the time, WM_QUIT ends its modal loop (and DoModal
// returns something else than the key would have made it return).
class QuitAfter
{
public:
    explicit QuitAfter(UINT milliseconds) : m_timer(::SetTimer(nullptr, 0, milliseconds, &Fire)) {}
    ~QuitAfter() { ::KillTimer(nullptr, m_timer); }
    QuitAfter(const QuitAfter&) = delete;
    QuitAfter& operator=(const QuitAfter&) = delete;

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); }

    UINT_PTR m_timer;
};
