#include "timesync/UdpSocket.h"

namespace {

// The longest name the domain name system can carry.
constexpr size_t kMaxHostNameLength = 255;

std::string ToAnsi(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int wideLength = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, narrow.data(), length, nullptr,
                          nullptr);
    return narrow;
}

bool ResolveIPv4(const std::string& host, in_addr& address)
{
    address.s_addr = ::inet_addr(host.c_str());
    if (address.s_addr != INADDR_NONE)
        return true;

    if (host.size() > kMaxHostNameLength) {
        ::WSASetLastError(WSAHOST_NOT_FOUND);
        return false;
    }
    const hostent* entry = ::gethostbyname(host.c_str());
    if (entry == nullptr)
        return false;
    if (entry->h_addrtype != AF_INET || entry->h_length != sizeof(address) ||
        entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr) {
        ::WSASetLastError(WSANO_DATA);
        return false;
    }
    memcpy(&address, entry->h_addr_list[0], sizeof(address));
    return true;
}

} // namespace

bool CUdpSocket::Create()
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    return m_socket != INVALID_SOCKET;
}

bool CUdpSocket::Connect(const std::wstring& host, uint16_t port)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = ::htons(port);
    if (!ResolveIPv4(ToAnsi(host), peer.sin_addr))
        return false;
    return ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0;
}

bool CUdpSocket::Send(const void* bytes, int length)
{
    return ::send(m_socket, static_cast<const char*>(bytes), length, 0) != SOCKET_ERROR;
}

int CUdpSocket::Receive(void* buffer, int length)
{
    return ::recv(m_socket, static_cast<char*>(buffer), length, 0);
}

bool CUdpSocket::WaitReadable(bool& readable, DWORD timeoutMilliseconds)
{
    std::vector<bool> ready;
    if (!WaitAnyReadable({this}, ready, timeoutMilliseconds))
        return false;
    readable = ready.front();
    return true;
}

bool CUdpSocket::WaitAnyReadable(const std::vector<CUdpSocket*>& sockets,
                                 std::vector<bool>& readable, DWORD timeoutMilliseconds)
{
    fd_set readSet;
    FD_ZERO(&readSet);
    for (const CUdpSocket* socket : sockets)
        FD_SET(socket->m_socket, &readSet);
    timeval timeout{static_cast<long>(timeoutMilliseconds / 1000),
                    static_cast<long>(timeoutMilliseconds % 1000) * 1000};
    if (::select(0, &readSet, nullptr, nullptr, &timeout) == SOCKET_ERROR)
        return false;
    readable.clear();
    for (const CUdpSocket* socket : sockets)
        readable.push_back(FD_ISSET(socket->m_socket, &readSet) != 0);
    return true;
}

void CUdpSocket::Close()
{
    if (m_socket != INVALID_SOCKET) {
        ::closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
}
