#include "timesync/SntpRequest.h"

#include "timesync/SntpClient.h"

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint16_t port) const
{
    uint64_t arrivalCounter = 0;
    return Query(host, result, arrivalCounter, port);
}

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint64_t& arrivalCounter,
                        uint16_t port) const
{
    CSntpRequest request(m_clock, m_receiveTimeout);
    request.Prepare(host, port);
    CSntpRequest::State state = request.Send();
    while (state == CSntpRequest::State::Waiting) {
        const DWORD remaining = request.RemainingWait();
        if (remaining == 0 || ::WaitForSingleObject(request.ReplyEvent(), remaining) != WAIT_OBJECT_0)
            break;
        state = request.ReadReply(request.Clock().CounterNow());
    }
    request.Socket().Close();
    if (state != CSntpRequest::State::Answered) {
        ::SetLastError(state == CSntpRequest::State::Waiting ? WSAETIMEDOUT : request.Error());
        return false;
    }
    result = request.Result();
    arrivalCounter = request.ArrivalCounter();
    return true;
}
