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
    CSntpRequest::State state = request.Send(host, port);
    while (state == CSntpRequest::State::Waiting) {
        bool readable = false;
        const DWORD remaining = request.RemainingWait();
        if (remaining == 0 || !request.Socket().WaitReadable(readable, remaining) || !readable)
            break;
        state = request.ReadReply();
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
