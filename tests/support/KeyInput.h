#pragma once

#include "tests/support/MessagePump.h"

#include <windows.h>

#include <vector>

// Real key input: key presses and releases put into the system's input
// stream (SendInput), which delivers them to the window with the keyboard
// focus in the foreground window, through the thread's message queue.

// Makes 'topLevel' the foreground window and gives 'focus' the keyboard.
inline void GiveKeyboardTo(HWND topLevel, HWND focus)
{
    ::SetForegroundWindow(topLevel);
    ::SetActiveWindow(topLevel);
    ::SetFocus(focus);
}

// Presses and releases a key, with Shift held around it when asked.
inline void TypeKey(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}
