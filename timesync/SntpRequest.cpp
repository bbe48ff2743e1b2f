/*
 * Drives one SNTP request from Prepared through Waiting to Answered or Failed. Prepare does the
 * slow work; Send posts the receive, records our clock and counter, then sends. ReadReply judges
 * each datagram with CheckReply and reposts the receive for one that is not ours. The arrival time
 * is derived from the send time plus counter ticks, so a step of our clock in between does not
 * change the measurement. Fail stores the error together with the Failed state.
 */
#include "timesync/SntpRequest.h"

#include "timesync/SystemRandom.h"

namespace {

// The counter runs in 100 ns units, 10,000 to a millisecond.
constexpr uint64_t kCounterUnitsPerMillisecond = 10000;

// The Windows error for a verdict that ends the request.
DWORD ErrorOf(ReplyVerdict verdict, const SntpExchange& exchange)
{
    // Only KissOfDeath and Unusable reach here; Unusable, and kiss codes other than DENY, RSTR and
    // RATE, map to ERROR_INVALID_DATA.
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

CSntpRequest::CSntpRequest(const ILocalClock& clock, DWORD timeoutMilliseconds)
    : m_clock(clock), m_timeout(timeoutMilliseconds)
{}

CSntpRequest::State CSntpRequest::Fail(DWORD error)
{
    m_error = error;
    m_state = State::Failed;
    return m_state;
}

CSntpRequest::State CSntpRequest::Prepare(const std::wstring& host, uint16_t port, HANDLE cancel)
{
    // Short-circuit order: the socket is created before connecting and the nonce drawn only after
    // connecting; the failing step's last error is kept.
    if (!m_socket.Create() || !m_socket.Connect(host, port, cancel) ||
        !FillWithSystemRandom(m_nonce, sizeof(m_nonce)))
        return Fail(::GetLastError());
    m_state = State::Prepared;
    return m_state;
}

CSntpRequest::State CSntpRequest::Send()
{
    // A request that is not Prepared is left alone and its state returned, so a failed Prepare
    // reaches the caller as Failed.
    if (m_state != State::Prepared)
        return m_state;
    uint8_t request[kSntpHeaderSize];
    BuildSntpRequest(m_nonce, request);
    // Posting the receive before T1 is read keeps its cost out of the measured round trip.
    if (!m_socket.StartReceive(kSntpReplyBufferSize))
        return Fail(::GetLastError());

    // Our clock is read once, as the request leaves; everything later is
    // measured on the counter, which no step of the clock moves.
    m_sendTime = m_clock.UtcNow();
    m_sendCounter = m_clock.CounterNow();
    if (!m_socket.Send(request, sizeof(request)))
        return Fail(::GetLastError());
    m_state = State::Waiting;
    return m_state;
}

CSntpRequest::State CSntpRequest::ReadReply(uint64_t arrivalCounter)
{
    int length = m_socket.FinishReceive();
    if (length == SOCKET_ERROR) {
        // A longer datagram arrives cut to the buffer; judge it like any other.
        if (::WSAGetLastError() != WSAEMSGSIZE)
            return Fail(::WSAGetLastError());
        // A cut datagram fills the whole buffer, so its length is taken as kSntpReplyBufferSize.
        length = static_cast<int>(kSntpReplyBufferSize);
    }

    SntpExchange exchange;
    exchange.reply = m_socket.Received();
    exchange.length = static_cast<size_t>(length);
    exchange.nonce = m_nonce;
    exchange.sendTime = m_sendTime;
    // T4 is T1 plus the counter's advance in seconds: 1,500,000 ticks of 100 ns add 0.15 s.
    exchange.arrivalTime = m_sendTime.AddSeconds(
        static_cast<double>(arrivalCounter - m_sendCounter) / CNtpTime::kFileTimeUnitsPerSecond);
    // The wait doubles as the largest round trip CheckReply accepts: 5000 ms gives 5.0 s.
    exchange.waitSeconds = m_timeout / 1000.0;

    const ReplyVerdict verdict = CheckReply(exchange);
    if (verdict == ReplyVerdict::NotOurs)
        return m_socket.StartReceive(kSntpReplyBufferSize) ? m_state : Fail(::GetLastError());
    if (verdict != ReplyVerdict::Answer)
        return Fail(ErrorOf(verdict, exchange));
    m_result = DecodeReply(exchange);
    m_arrivalCounter = arrivalCounter;
    m_state = State::Answered;
    return m_state;
}

DWORD CSntpRequest::RemainingWait() const
{
    // Rounds up to whole milliseconds so no wait is 0 while time is left: with 5000 ms allowed and
    // 4999.5 ms gone, 5,000 ticks remain and 1 is returned.
    const uint64_t timeout = m_timeout * kCounterUnitsPerMillisecond;
    const uint64_t waited = m_clock.CounterNow() - m_sendCounter;
    if (waited >= timeout)
        return 0;
    return static_cast<DWORD>((timeout - waited + kCounterUnitsPerMillisecond - 1) /
                              kCounterUnitsPerMillisecond);
}

CSntpRequest::State CSntpRequest::CheckTimeout()
{
    // Only a Waiting request can time out; an answered or failed one keeps its state and error.
    if (m_state == State::Waiting && RemainingWait() == 0)
        return Fail(WSAETIMEDOUT);
    return m_state;
}
