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
        Waiting,  // sent, no answer of ours yet
        Answered, // Result() and ArrivalCounter() hold the answer
        Failed,   // Error() holds why
    };

    CSntpRequest(const ILocalClock& clock, DWORD timeoutMilliseconds);
    CSntpRequest(const CSntpRequest&) = delete;
    CSntpRequest& operator=(const CSntpRequest&) = delete;

    // Resolves the server, connects and sends. Failed on any error.
    State Send(const std::wstring& host, uint16_t port);
    // Reads the datagram waiting on the socket and judges it. A datagram that
    // does not echo our nonce is not our answer: the request keeps waiting.
    State ReadReply();
    // Failed with WSAETIMEDOUT once the wait is over; else the state as it is.
    State CheckTimeout();
    // What is left of the wait, in milliseconds; 0 when it is over.
    DWORD RemainingWait() const;

    State GetState() const { return m_state; }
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
