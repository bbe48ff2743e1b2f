#pragma once

#include "timesync/NtpTime.h"

#include <windows.h>

#include <cstdint>
#include <string>

class CUdpSocket;

// What one SNTP exchange measured.
struct SntpResult
{
    int32_t leapIndicator = 0;
    int32_t stratum = 0;
    CNtpTime originate;          // our request's transmit time, as echoed by the server
    CNtpTime receive;            // the server's clock when the request arrived
    CNtpTime transmit;           // the server's clock when the reply left
    CNtpTime destination;        // our clock when the reply was found waiting
    double roundTripDelay = 0.0; // seconds
    double clockOffset = 0.0;    // seconds; server time minus our time
};

// One SNTP version 3 exchange with one server over UDP.
class CSntpClient
{
public:
    static constexpr DWORD kReceiveTimeout = 5000;

    explicit CSntpClient(DWORD receiveTimeout = kReceiveTimeout) : m_receiveTimeout(receiveTimeout)
    {}

    // True when result holds a complete answer. Otherwise result is untouched
    // and the thread's last error holds the Windows Sockets error of the step
    // that failed, WSAETIMEDOUT when no answer came in time, or
    // ERROR_INVALID_DATA when the server's answer cannot be used.
    bool Query(const std::wstring& host, SntpResult& result, uint16_t port) const;

private:
    bool Exchange(CUdpSocket& socket, const std::wstring& host, uint16_t port,
                  SntpResult& result) const;

    const DWORD m_receiveTimeout;
};
