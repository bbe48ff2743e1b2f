// Windows Sockets must come before the rest of the Windows headers.
#include "timesync/UdpSocket.h"

#include "timesync/SntpClient.h"

#include "timesync/SystemRandom.h"

namespace {

constexpr uint64_t kCounterUnitsPerMillisecond = 10000;

// The Windows error for a verdict that ends the query.
DWORD ErrorOf(ReplyVerdict verdict, const SntpExchange& exchange)
{
    if (verdict != ReplyVerdict::KissOfDeath)
        return ERROR_INVALID_DATA;
    switch (KissCodeOf(exchange)) {
    case KissCode::Deny:
        return ERROR_ACCESS_DENIED;
    case KissCode::Rate:
        return ERROR_RETRY;
    case KissCode::Other:
        break;
    }
    return ERROR_INVALID_DATA;
}

} // namespace

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint16_t port) const
{
    uint64_t arrivalCounter = 0;
    return Query(host, result, arrivalCounter, port);
}

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint64_t& arrivalCounter,
                        uint16_t port) const
{
    CUdpSocket socket;
    if (!socket.Create())
        return false;

    const bool answered = Exchange(socket, host, port, result, arrivalCounter);
    const DWORD error = ::GetLastError();
    socket.Close();
    ::SetLastError(error);
    return answered;
}

bool CSntpClient::Exchange(CUdpSocket& socket, const std::wstring& host, uint16_t port,
                           SntpResult& result, uint64_t& arrivalCounter) const
{
    if (!socket.Connect(host, port))
        return false;

    uint8_t nonce[kSntpNonceSize];
    if (!FillWithSystemRandom(nonce, sizeof(nonce)))
        return false;
    uint8_t request[kSntpHeaderSize];
    BuildSntpRequest(nonce, request);

    // Our clock is read once, as the request leaves; everything later is
    // measured on the counter, which no step of the clock moves.
    const CNtpTime sendTime = m_clock.UtcNow();
    const uint64_t sendCounter = m_clock.CounterNow();
    if (!socket.Send(request, sizeof(request)))
        return false;

    // Datagrams that do not echo our nonce are not our answer; the real one
    // may still come within the same wait.
    const uint64_t timeout = m_receiveTimeout * kCounterUnitsPerMillisecond;
    for (;;) {
        const uint64_t waited = m_clock.CounterNow() - sendCounter;
        const DWORD remaining =
            waited < timeout
                ? static_cast<DWORD>((timeout - waited + kCounterUnitsPerMillisecond - 1) /
                                     kCounterUnitsPerMillisecond)
                : 0;
        bool readable = false;
        if (remaining == 0 || !socket.WaitReadable(readable, remaining) || !readable) {
            ::SetLastError(WSAETIMEDOUT);
            return false;
        }

        const uint64_t arrival = m_clock.CounterNow();
        uint8_t reply[kSntpReplyBufferSize] = {};
        int length = socket.Receive(reply, sizeof(reply));
        if (length == SOCKET_ERROR) {
            // A longer datagram arrives cut to the buffer; judge it like any other.
            if (::WSAGetLastError() != WSAEMSGSIZE)
                return false;
            length = sizeof(reply);
        }

        SntpExchange exchange;
        exchange.reply = reply;
        exchange.length = static_cast<size_t>(length);
        exchange.nonce = nonce;
        exchange.sendTime = sendTime;
        exchange.arrivalTime = sendTime.AddSeconds(static_cast<double>(arrival - sendCounter) /
                                                   CNtpTime::kFileTimeUnitsPerSecond);
        exchange.waitSeconds = m_receiveTimeout / 1000.0;

        const ReplyVerdict verdict = CheckReply(exchange);
        if (verdict == ReplyVerdict::NotOurs)
            continue;
        if (verdict != ReplyVerdict::Answer) {
            ::SetLastError(ErrorOf(verdict, exchange));
            return false;
        }
        result = DecodeReply(exchange);
        arrivalCounter = arrival;
        return true;
    }
}
