#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include "timesync/UdpSocket.h"

#include "timesync/LocalClock.h"
#include "timesync/SntpPacket.h"

#include <cstdint>
#include <string>

// One SNTP request in flight to one server: its socket, the 64 random bits it
// carries instead of our clock, and our clock and counter as it left. Several
// can wait side by side; each is judged on its own.
class CSntpRequest
{
public:
    enum class State {
        Prepared, // ready to send
        Waiting,  // sent, no answer of ours yet
        Answered, // Result() and ArrivalCounter() hold the answer
        Failed,   // Error() holds why
    };

    CSntpRequest(const ILocalClock& clock, DWORD timeoutMilliseconds);
    CSntpRequest(const CSntpRequest&) = delete;
    CSntpRequest& operator=(const CSntpRequest&) = delete;

    // Resolves the server, connects and draws the nonce: everything slow is
    // done before the send, so that requests to several servers leave
    // together. Failed on any error, and when the cancel event (may be null)
    // is signalled during the name look-up.
    State Prepare(const std::wstring& host, uint16_t port, HANDLE cancel = nullptr);
    // Posts the receive of the answer, then sends a prepared request. Failed
    // on any error.
    State Send();
    // Signalled when a datagram has arrived for a waiting request.
    HANDLE ReplyEvent() const { return m_socket.ReceivedEvent(); }
    // Reads the datagram that signalled ReplyEvent(), there when the counter
    // read arrivalCounter, and judges it. A datagram that does not echo our
    // nonce is not our answer: the request keeps waiting for another.
    State ReadReply(uint64_t arrivalCounter);
    // Failed with WSAETIMEDOUT once the wait is over; else the state as it is.
    State CheckTimeout();
    // What is left of the wait, in milliseconds; 0 when it is over.
    DWORD RemainingWait() const;

    State GetState() const { return m_state; }
    const ILocalClock& Clock() const { return m_clock; }
    CUdpSocket& Socket() { return m_socket; }
    const SntpResult& Result() const { return m_result; }
    uint64_t ArrivalCounter() const { return m_arrivalCounter; }
    DWORD Error() const { return m_error; }

private:
    State Fail(DWORD error);

    const ILocalClock& m_clock;
    const DWORD m_timeout;
    CUdpSocket m_socket;
    State m_state = State::Failed;
    uint8_t m_nonce[kSntpNonceSize] = {};
    CNtpTime m_sendTime;
    uint64_t m_sendCounter = 0;
    SntpResult m_result;
    uint64_t m_arrivalCounter = 0;
    DWORD m_error = ERROR_NOT_READY;
};
