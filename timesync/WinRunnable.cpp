/*
 * Starts one worker thread at a time through _beginthreadex; its entry point calls the object's
 * Run and ends the thread with Run's result as exit code, and the kept handle answers IsFinished
 * and Wait.
 */
#include "timesync/WinRunnable.h"

#include <process.h>

namespace WinMod {

HRESULT AWinRunnable::Start()
{
    if (!IsFinished())
        return HRESULT_FROM_WIN32(ERROR_ALREADY_INITIALIZED);

    m_thread.Close();
    m_baseStopEvent.Close();
    m_baseStopEvent.Attach(::CreateEventW(nullptr, TRUE, FALSE, nullptr));

    // Created suspended so that the handle is stored before Run can look at it.
    const uintptr_t thread =
        ::_beginthreadex(nullptr, 0, &AWinRunnable::ThreadMain, this, CREATE_SUSPENDED, nullptr);
    if (thread == 0) {
        const DWORD error = ::GetLastError();
        return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    m_thread.Attach(reinterpret_cast<HANDLE>(thread));
    ::ResumeThread(m_thread);
    return S_OK;
}

bool AWinRunnable::IsFinished() const
{
    // Before the first Start the handle is null, so the wait fails instead of timing out and the
    // object counts as finished.
    return ::WaitForSingleObject(m_thread, 0) != WAIT_TIMEOUT;
}

DWORD AWinRunnable::Wait(DWORD milliseconds) const
{
    return ::WaitForSingleObject(m_thread, milliseconds);
}

unsigned __stdcall AWinRunnable::ThreadMain(void* runnable)
{
    const DWORD exitCode = static_cast<AWinRunnable*>(runnable)->Run();
    ::_endthreadex(exitCode);
    return exitCode;
}

} // namespace WinMod
