#pragma once

#include "platform/Handle.h"

#include <windows.h>

namespace WinMod {

// An object whose Run is the body of a worker thread.
class IWinRunnable
{
public:
    virtual DWORD Run() = 0;

protected:
    ~IWinRunnable() = default;
};

// Ties one worker thread at a time to the object. The object must outlive
// every thread it starts: destruction closes the handles but neither stops
// nor waits for a thread that is still running.
class AWinRunnable : public IWinRunnable
{
public:
    AWinRunnable() = default;
    virtual ~AWinRunnable() = default;
    AWinRunnable(const AWinRunnable&) = delete;
    AWinRunnable& operator=(const AWinRunnable&) = delete;

    // Starts a new thread running Run. Refuses with
    // HRESULT_FROM_WIN32(ERROR_ALREADY_INITIALIZED) while the last one runs.
    HRESULT Start();
    // True unless a started thread is still running.
    bool IsFinished() const;
    // WaitForSingleObject on the last started thread.
    DWORD Wait(DWORD milliseconds) const;
    // Null until the first Start; then the last started thread, kept after it ended.
    HANDLE GetThreadHandle() const { return m_thread; }

private:
    static unsigned __stdcall ThreadMain(void* runnable);

    // Destroyed in reverse order: the stop event is closed before the thread handle.
    ATL::CHandle m_thread;
    ATL::CHandle m_baseStopEvent;
};

} // namespace WinMod
