#pragma once

#include "platform/Handle.h"
#include "timesync/ClockReading.h"
#include "timesync/LocalClock.h"
#include "timesync/ServerAgreement.h"
#include "timesync/StepRules.h"
#include "timesync/SyncTimeThread.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <vector>

// Asks every server once, all at once, and the HTTPS sites beside them, and
// decides from their answers whether and where the clock moves, before
// anyone moves it. Runs off the window's thread and tells the window by a
// posted message.
class CAgreementThread : public WinMod::AWinRunnable
{
public:
    CAgreementThread(const SyncSettings& settings, const ILocalClock& clock);
    // Ends a running query at once, without a decision, and waits for the
    // thread: it uses this object.
    ~CAgreementThread() override;

    // Where the decision is announced: message (no parameters) posted to
    // window once it is made. Set it before Start.
    void NotifyWhenDecided(HWND window, UINT message);

    // One query of every server and of every site, the decision, the message.
    DWORD Run() override;

    // The last decision: what the servers agreed on, and whether the clock
    // moves and by how much. Read them once the
    // thread has ended (Wait on it after the message arrived): the thread
    // writes them just before it ends.
    const AgreementDecision& Decision() const { return m_decision; }
    const StepDecision& Step() const { return m_step; }
    // Where the clock goes when the decision is to step.
    const TimeAnchor& StepAnchor() const { return m_stepAnchor; }

private:
    const SyncSettings m_settings;
    const ILocalClock& m_clock;
    ATL::CHandle m_cancelEvent; // manual-reset; set when the object goes
    HWND m_window = nullptr;
    UINT m_message = 0;
    AgreementDecision m_decision;
    StepDecision m_step;
    TimeAnchor m_stepAnchor;
    ClockReading m_reading;
};
