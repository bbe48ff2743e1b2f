/*
 * Runs one SNTP request to its end on the calling thread: prepare, send, then wait on the reply
 * event (and the cancel event if given) for at most the remaining timeout, reading each datagram
 * until the request is answered, fails or the wait ends. The shorter overload discards the arrival
 * counter.
 */
#include "timesync/SntpRequest.h"

#include "timesync/SntpClient.h"

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint16_t port) const
{
    uint64_t arrivalCounter = 0;
    return Query(host, result, arrivalCounter, port);
}

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint64_t& arrivalCounter,
                        uint16_t port, HANDLE cancel) const
{
    CSntpRequest request(m_clock, m_receiveTimeout);
    request.Prepare(host, port, cancel);
    CSntpRequest::State state = request.Send();
    DWORD error = WSAETIMEDOUT;
    // A datagram that is not ours leaves the state Waiting, so the loop waits again with only the
    // time still remaining.
    while (state == CSntpRequest::State::Waiting) {
        const DWORD remaining = request.RemainingWait();
        const HANDLE events[] = {request.ReplyEvent(), cancel};
        // When the time is already used up, the wait is skipped and treated as a timeout.
        const DWORD woken = remaining == 0 ? WAIT_TIMEOUT
                                           : ::WaitForMultipleObjects(cancel != nullptr ? 2 : 1,
                                                                      events, FALSE, remaining);
        // Only the cancel event replaces the default WSAETIMEDOUT; any other wake-up but the reply
        // ends the loop with the state still Waiting.
        if (woken != WAIT_OBJECT_0) {
            if (woken == WAIT_OBJECT_0 + 1)
                error = WSAEINTR;
            break;
        }
        // The counter is read right after the wake-up and becomes the answer's arrival time.
        state = request.ReadReply(request.Clock().CounterNow());
    }
    request.Socket().Close();
    if (state != CSntpRequest::State::Answered) {
        ::SetLastError(state == CSntpRequest::State::Waiting ? error : request.Error());
        return false;
    }
    result = request.Result();
    arrivalCounter = request.ArrivalCounter();
    return true;
}
