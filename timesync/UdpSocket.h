#pragma once

#include <winsock2.h>

#include "platform/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

// One datagram socket; closed by the destructor. Every failure leaves the
// Windows Sockets error in the thread's last error.
//
// A datagram is received by an overlapped receive posted before the request
// goes out: its arrival completes an operation that is already waiting, which
// signals the receive event at once. A select woken by the arrival instead
// answers late by up to some milliseconds under load, and that lateness would
// count as round-trip time on the way back.
class CUdpSocket
{
public:
    CUdpSocket() = default;
    ~CUdpSocket() { Close(); }
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;

    bool Create();
    // Resolves a dotted IPv4 address or a host name and makes it the socket's
    // only peer. No connect is attempted when the name cannot be resolved, or
    // when the cancel event (may be null) is signalled during the look-up.
    bool Connect(const std::wstring& host, uint16_t port, HANDLE cancel = nullptr);
    bool Send(const void* bytes, int length);
    // Posts the receive of one datagram of up to 'capacity' bytes. False on
    // any error.
    bool StartReceive(size_t capacity);
    // Signalled once the posted receive has completed.
    HANDLE ReceivedEvent() const { return m_receivedEvent; }
    // Ends the completed receive: the datagram's length, or SOCKET_ERROR. A
    // longer datagram arrives cut to the capacity, with WSAEMSGSIZE.
    int FinishReceive();
    // The datagram the last receive brought.
    const uint8_t* Received() const { return m_received.data(); }
    // Cancels a pending receive, waits until it has let go of its buffer,
    // and closes the socket.
    void Close();

private:
    SOCKET m_socket = INVALID_SOCKET;
    ATL::CHandle m_receivedEvent;
    WSAOVERLAPPED m_receive{};
    bool m_receivePending = false;
    // How a receive that was over at once ended.
    int m_completedLength = 0;
    int m_completedError = 0;
    std::vector<uint8_t> m_received;
};
