/*
 * Wraps one connected IPv4 datagram socket whose replies arrive through an overlapped receive. A
 * query calls Create, Connect, StartReceive and then Send, so the receive is already posted when
 * the reply comes. The caller then waits on the receive event, and FinishReceive reports the
 * length whether the receive ended at once or stayed pending. Close cancels a pending receive and
 * waits for it before the buffer and socket go.
 */
#include "timesync/UdpSocket.h"

#include "timesync/HostLookup.h"

namespace {

std::string ToAnsi(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int wideLength = static_cast<int>(text.size());
    // The first call measures the ANSI length and the second fills a string of exactly that
    // length; empty input returns early because a zero length is the call's failure result.
    const int length =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, narrow.data(), length, nullptr,
                          nullptr);
    return narrow;
}

} // namespace

bool CUdpSocket::Create()
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    return m_socket != INVALID_SOCKET;
}

bool CUdpSocket::Connect(const std::wstring& host, uint16_t port, HANDLE cancel)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = ::htons(port);
    // The host name reaches the look-up in the ANSI code page; a failed or cancelled look-up
    // returns before connect.
    if (!LookUpIPv4(ToAnsi(host), peer.sin_addr, cancel))
        return false;
    return ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0;
}

bool CUdpSocket::Send(const void* bytes, int length)
{
    return ::send(m_socket, static_cast<const char*>(bytes), length, 0) != SOCKET_ERROR;
}

bool CUdpSocket::StartReceive(size_t capacity)
{
    if (m_receivedEvent == nullptr) {
        m_receivedEvent.Attach(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (m_receivedEvent == nullptr)
            return false;
    }
    ::ResetEvent(m_receivedEvent);
    m_received.assign(capacity, 0);
    m_receive = WSAOVERLAPPED{};
    m_receive.hEvent = m_receivedEvent;
    WSABUF buffer{static_cast<ULONG>(capacity), reinterpret_cast<char*>(m_received.data())};
    DWORD length = 0;
    DWORD flags = 0;
    const int error = ::WSARecv(m_socket, &buffer, 1, &length, &flags, &m_receive, nullptr) == 0
                          ? 0
                          : ::WSAGetLastError();
    if (error == WSA_IO_PENDING) {
        m_receivePending = true;
        return true;
    }
    // WSAEMSGSIZE means a longer datagram arrived cut to capacity; it still counts as completed,
    // and FinishReceive passes that error on.
    if (error != 0 && error != WSAEMSGSIZE)
        return false;
    // A datagram was already waiting: the receive is over before any wait.
    m_receivePending = false;
    m_completedLength = static_cast<int>(length);
    m_completedError = error;
    ::SetEvent(m_receivedEvent);
    return true;
}

int CUdpSocket::FinishReceive()
{
    // A receive that ended inside StartReceive replays its stored length or error here.
    if (!m_receivePending) {
        ::WSASetLastError(m_completedError);
        return m_completedError == 0 ? m_completedLength : SOCKET_ERROR;
    }
    DWORD length = 0;
    DWORD flags = 0;
    const BOOL done = ::WSAGetOverlappedResult(m_socket, &m_receive, &length, FALSE, &flags);
    // Called before the event is signalled, the receive stays pending and SOCKET_ERROR is returned
    // with WSA_IO_INCOMPLETE, so the caller may ask again.
    if (!done && ::WSAGetLastError() == WSA_IO_INCOMPLETE)
        return SOCKET_ERROR;
    m_receivePending = false;
    return done ? static_cast<int>(length) : SOCKET_ERROR;
}

void CUdpSocket::Close()
{
    if (m_socket == INVALID_SOCKET)
        return;
    if (m_receivePending) {
        // The buffer is ours again only once the receive says it has ended.
        ::CancelIoEx(reinterpret_cast<HANDLE>(m_socket), &m_receive);
        DWORD length = 0;
        DWORD flags = 0;
        ::WSAGetOverlappedResult(m_socket, &m_receive, &length, TRUE, &flags);
        m_receivePending = false;
    }
    ::closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}
