#pragma once

#include "timesync/LocalClock.h"
#include "timesync/SntpPacket.h"

#include <windows.h>

#include <cstdint>
#include <string>

// One SNTP version 3 exchange with one server over UDP. The request carries
// 64 random bits instead of our clock; our send time is kept apart.
class CSntpClient
{
public:
    static constexpr DWORD kReceiveTimeout = 5000;

    explicit CSntpClient(DWORD receiveTimeout = kReceiveTimeout,
                         const ILocalClock& clock = CLocalClock::Machine())
        : m_receiveTimeout(receiveTimeout), m_clock(clock)
    {}

    // True when result holds a complete answer, and arrivalCounter the
    // clock's counter when it arrived. Otherwise both are untouched and the
    // thread's last error holds the Windows Sockets error of the step that
    // failed, WSAETIMEDOUT when no answer came in time, ERROR_ACCESS_DENIED
    // when the server refuses to serve us (kiss code DENY or RSTR),
    // ERROR_RETRY when it asks us to ask less often (RATE), or
    // ERROR_INVALID_DATA when its answer cannot be used. A signalled cancel
    // event (may be null) ends the query at once, with WSAEINTR.
    bool Query(const std::wstring& host, SntpResult& result, uint16_t port) const;
    bool Query(const std::wstring& host, SntpResult& result, uint64_t& arrivalCounter,
               uint16_t port, HANDLE cancel = nullptr) const;

private:
    const DWORD m_receiveTimeout;
    const ILocalClock& m_clock;
};
