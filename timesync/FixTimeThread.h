#pragma once

#include "timesync/WinRunnable.h"

#include <windows.h>

// Rewrites the configuration of the Windows Time service (W32Time) and restarts
// the service, on a worker thread of its own so that the dialog stays
// responsive. Progress goes to the debugger output only.
class CFixTimeThread : public WinMod::AWinRunnable
{
public:
    // Pause between two status queries while a step waits for the service:
    // the service's wait hint, at least kMinServicePollMs when it gives none
    // and at most kMaxServicePollMs.
    static constexpr DWORD kMinServicePollMs = 100;
    static constexpr DWORD kMaxServicePollMs = 2000;
    // Waiting time one stop or start step gives the service before it reports
    // the step as failed.
    static constexpr DWORD kMaxServiceStepWaitMs = 60000;

    // The thread body: one repair, whose result is kept. Exit code 0.
    DWORD Run() override;

    // Writes the configuration, then stops the service if it runs and starts
    // it. S_OK once the service's status could be read, whatever the service
    // did later; E_FAIL when the service manager or the service could not be
    // opened or its status not read.
    HRESULT FixTimeService();
    // One service step: start (non-zero) or stop (zero). The service's start
    // type is set to automatic first. The outcome shows on the debugger output.
    void ControlTimeService(BOOL start);

    // E_FAIL until a run has finished; then that run's result. Read it only
    // while no run is in progress.
    HRESULT GetResult() const { return m_result; }

protected:
    // Where the progress texts go; tests watch them here.
    virtual void WriteDebugText(LPCWSTR text);
    // How a step waits between two status queries; tests shorten it.
    virtual void PauseForService(DWORD milliseconds);

private:
    // Polls the service until a status shows targetState (reachedText) or the
    // step's waiting time is used up (gaveUpText). A failed query ends the
    // wait without a text.
    void WaitForServiceState(SC_HANDLE service, DWORD targetState, LPCWSTR reachedText,
                             LPCWSTR gaveUpText);

    HRESULT m_result = E_FAIL;
};
