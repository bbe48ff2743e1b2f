#pragma once

#include <winsock2.h>

#include "timesync/TimeServers.h"

#include <cstdint>

// A loopback site that takes a connection, reads the client's first bytes
// and never answers them.
class SilentHttpsSite
{
public:
    SilentHttpsSite() : m_listener(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(m_listener, 1) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentHttpsSite()
    {
        if (m_client != INVALID_SOCKET)
            ::closesocket(m_client);
        ::closesocket(m_listener);
    }
    SilentHttpsSite(const SilentHttpsSite&) = delete;
    SilentHttpsSite& operator=(const SilentHttpsSite&) = delete;

    HttpsSite Site() const { return {L"127.0.0.1", m_port}; }

    // Blocks until a client is connected and has sent its greeting: from
    // then on its request waits on this site.
    bool WaitForGreeting()
    {
        m_client = ::accept(m_listener, nullptr, nullptr);
        char hello[16];
        return m_client != INVALID_SOCKET && ::recv(m_client, hello, sizeof(hello), 0) > 0;
    }

private:
    SOCKET m_listener;
    SOCKET m_client = INVALID_SOCKET;
    uint16_t m_port = 0;
};
