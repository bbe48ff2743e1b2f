/*
 * Polls a list of test steps from a thread timer while a modal loop runs. Then, Do and Wait append
 * entries. Each 20 ms tick calls RunCurrent, which runs the current step until it answers true and
 * then moves to the next. A step still false past its limit adds a test failure, stops the script
 * and calls onTimeOut. The single global pointer means only the newest script is ticked.
 */
#include "ModalScript.h"

#include <gtest/gtest.h>

namespace {

// The script whose timer runs; one at a time.
ModalScript* g_current = nullptr;

} // namespace

ModalScript::ModalScript()
{
    g_current = this;
    // A windowless timer fires only when this thread's message loop dispatches WM_TIMER.
    m_timer = ::SetTimer(nullptr, 0, 20, &Tick);
}

ModalScript::~ModalScript()
{
    ::KillTimer(nullptr, m_timer);
    g_current = nullptr;
}

ModalScript& ModalScript::Then(const std::string& what, Step step, DWORD timeLimit)
{
    m_steps.push_back({what, std::move(step), timeLimit});
    return *this;
}

ModalScript& ModalScript::Do(const std::string& what, std::function<void()> action)
{
    return Then(what, [action] {
        action();
        return true;
    });
}

ModalScript& ModalScript::Wait(DWORD milliseconds)
{
    // Zero means not started, so the clock is read at the step's first run rather than when it is
    // queued, and "| 1" keeps the stored start non-zero.
    auto start = std::make_shared<DWORD>(0);
    return Then(
        "wait",
        [start, milliseconds] {
            if (*start == 0)
                *start = ::GetTickCount() | 1;
            return ::GetTickCount() - *start >= milliseconds;
        },
        milliseconds + 5000);
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_current != nullptr)
        g_current->RunCurrent();
}

void ModalScript::RunCurrent()
{
    // A step may run a nested modal loop, which dispatches this timer again.
    if (m_running || m_failed || m_next == m_steps.size())
        return;
    m_running = true;
    // Zero marks the step's first tick, from which its time limit is counted.
    if (m_stepStart == 0)
        m_stepStart = ::GetTickCount();
    Entry& entry = m_steps[m_next];
    if (entry.step()) {
        ++m_next;
        m_stepStart = 0;
    } else if (::GetTickCount() - m_stepStart > entry.timeLimit) {
        m_failed = true;
        ADD_FAILURE() << "step \"" << entry.what << "\" did not finish within " << entry.timeLimit
                      << " ms";
        if (onTimeOut)
            onTimeOut();
    }
    m_running = false;
}
