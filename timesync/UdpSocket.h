#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>
#include <vector>

// One datagram socket; closed by the destructor. Every failure leaves the
// Windows Sockets error in the thread's last error.
class CUdpSocket
{
public:
    CUdpSocket() = default;
    ~CUdpSocket() { Close(); }
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;

    bool Create();
    // Resolves a dotted IPv4 address or a host name and makes it the socket's
    // only peer. No connect is attempted when the name cannot be resolved.
    bool Connect(const std::wstring& host, uint16_t port);
    bool Send(const void* bytes, int length);
    // The number of bytes received, or SOCKET_ERROR.
    int Receive(void* buffer, int length);
    // False when select fails; otherwise readable tells whether a datagram (or
    // a pending socket error) is waiting.
    bool WaitReadable(bool& readable, DWORD timeoutMilliseconds);
    void Close();

    // Waits until one of the sockets has a datagram (or a pending error)
    // waiting; readable tells which. False when select fails.
    static bool WaitAnyReadable(const std::vector<CUdpSocket*>& sockets,
                                std::vector<bool>& readable, DWORD timeoutMilliseconds);

private:
    SOCKET m_socket = INVALID_SOCKET;
};
