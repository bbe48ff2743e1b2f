#include "timesync/AgreementThread.h"

#include "timesync/HttpsTimeCheck.h"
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
    m_reading = ClockReading::Now(m_clock);
    // The sites are asked on threads of their own while the servers answer.
    CHttpsTimeCheck https(m_settings.httpsSites, m_clock, m_settings.replyTimeout, m_reading,
                          m_cancelEvent);
    const bool checking = SUCCEEDED(https.Start());
    const std::vector<SyncServer> servers(m_settings.servers.begin(), m_settings.servers.end());
    const std::vector<ServerAnswer> answers =
        CParallelSntpQuery(m_settings.replyTimeout, m_clock).Ask(servers, m_cancelEvent);
    if (!answers.empty())
        https.StopNarrowing();
    https.Wait(INFINITE);
    if (::WaitForSingleObject(m_cancelEvent, 0) == WAIT_OBJECT_0)
        return 1;

    // Offsets told against the same reading as the sites'.
    std::vector<AgreementAnswer> believed;
    for (const ServerAnswer& answer : answers) {
        const TimeAnchor anchor{answer.result.ServerTimeAtArrival(), answer.arrivalCounter};
        believed.push_back({m_reading.OffsetOf(anchor.serverTime, anchor.counter), anchor});
    }
    m_decision = DecideTime(believed);
    m_step = DecideStep(m_decision, checking ? https.Consensus() : HttpsConsensus());
    // A step to the servers' time comes from their own anchor; one to the
    // sites' from the reading the sites' offsets are told against.
    m_stepAnchor = m_decision.kind == AgreementKind::Single || m_decision.kind == AgreementKind::Agreed
                       ? m_decision.anchor
                       : TimeAnchor{m_reading.TimeAt(m_step.offset, m_reading.counter), m_reading.counter};
    if (m_window != nullptr)
        ::PostMessageW(m_window, m_message, 0, 0);
    return 0;
}
