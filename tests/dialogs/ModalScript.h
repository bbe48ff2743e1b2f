#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Steps a test takes while a dialog's modal loop runs on the same thread: a
// thread timer runs the current step every 20 ms until it answers true, then
// the next one. A step that does not finish within its time limit fails the
// test and ends the script; so does the last step finishing. Dispatched only
// by a message loop (the dialog's own).
class ModalScript
{
public:
    typedef std::function<bool()> Step;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // 'what' names the step in the failure message.
    ModalScript& Then(const std::string& what, Step step, DWORD timeLimit = 5000);
    // A step that does its work once and is done.
    ModalScript& Do(const std::string& what, std::function<void()> action);
    // A step that waits for a while (and lets the loop run meanwhile).
    ModalScript& Wait(DWORD milliseconds);

    // Whether the last step finished, and none ran out of time.
    bool Completed() const { return m_next == m_steps.size() && !m_failed; }
    // Called with the time-out's description when a step runs out of time,
    // so that the test can end its dialog.
    std::function<void()> onTimeOut;

private:
    struct Entry
    {
        std::string what;
        Step step;
        DWORD timeLimit;
    };

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunCurrent();

    std::vector<Entry> m_steps;
    size_t m_next = 0;
    DWORD m_stepStart = 0;
    bool m_failed = false;
    bool m_running = false;
    UINT_PTR m_timer = 0;
};
