#include "timesync/AgreementThread.h"

#include "timesync/ParallelSntpQuery.h"

CAgreementThread::CAgreementThread(const SyncSettings& settings, const ILocalClock& clock)
    : m_settings(settings), m_clock(clock),
      m_cancelEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{}

CAgreementThread::~CAgreementThread()
{
    if (!IsFinished()) {
        ::SetEvent(m_cancelEvent);
        Wait(INFINITE);
    }
}

void CAgreementThread::NotifyWhenDecided(HWND window, UINT message)
{
    m_window = window;
    m_message = message;
}

DWORD CAgreementThread::Run()
{
    const std::vector<SyncServer> servers(m_settings.servers.begin(), m_settings.servers.end());
    const std::vector<ServerAnswer> answers =
        CParallelSntpQuery(m_settings.replyTimeout, m_clock).Ask(servers, m_cancelEvent);
    if (::WaitForSingleObject(m_cancelEvent, 0) == WAIT_OBJECT_0)
        return 1;

    std::vector<AgreementAnswer> believed;
    for (const ServerAnswer& answer : answers)
        believed.push_back({answer.result.clockOffset,
                            {answer.result.ServerTimeAtArrival(), answer.arrivalCounter}});
    m_decision = DecideTime(believed);
    if (m_window != nullptr)
        ::PostMessageW(m_window, m_message, 0, 0);
    return 0;
}
