/*
 * Runs a set of fake SNTP servers: one UDP socket per server on loopback, each on a port the
 * system picks, all served by one background thread. Serve polls the sockets with select, records
 * every datagram with its arrival time under m_mutex, and wakes WaitForRequests. It then sends
 * whatever the current Responder scripts back to the sender. The free helpers build well-formed
 * server replies from a recorded request. The destructor raises m_stopping and joins the thread
 * before closing the sockets, so no socket is closed while select still uses it.
 */
#include "FakeSntpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Byte offset of the 8-byte transmit timestamp in an NTP packet.
constexpr size_t kTransmitOffset = 40;

} // namespace

FakeSntpServer::FakeSntpServer(size_t serverCount)
{
    for (size_t i = 0; i < serverCount; ++i) {
        const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
        EXPECT_NE(s, INVALID_SOCKET);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0 from zero-initialisation, so bind picks a free one, which getsockname
        // then reads back.
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0)
            << "bind failed: " << ::WSAGetLastError();
        int length = sizeof(address);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        m_ports.push_back(::ntohs(address.sin_port));
        m_sockets.push_back(s);
    }
    // Started only after both vectors are complete: Serve reads m_sockets and m_ports without the
    // lock, and they never change afterwards.
    m_thread = std::thread(&FakeSntpServer::Serve, this);
}

FakeSntpServer::~FakeSntpServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_thread.join();
    for (const SOCKET s : m_sockets)
        ::closesocket(s);
}

void FakeSntpServer::SetResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

std::vector<ReceivedRequest> FakeSntpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// The predicate is checked first, so it returns true at once if enough requests have already
// arrived; it returns false on timeout.
bool FakeSntpServer::WaitForRequests(size_t count, DWORD milliseconds) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [&] { return m_requests.size() >= count; });
}

void FakeSntpServer::Serve()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
        }
        fd_set readable;
        FD_ZERO(&readable);
        for (const SOCKET s : m_sockets)
            FD_SET(s, &readable);
        // The 20 ms poll bounds how long the destructor waits for m_stopping to be noticed.
        timeval poll{0, 20000};
        // On timeout or error the loop goes back and rechecks m_stopping rather than reading.
        if (::select(0, &readable, nullptr, nullptr, &poll) <= 0)
            continue;

        for (size_t i = 0; i < m_sockets.size(); ++i) {
            if (!FD_ISSET(m_sockets[i], &readable))
                continue;
            ReceivedRequest request;
            request.server = i;
            request.bytes.resize(1024);
            sockaddr_in client{};
            int clientLength = sizeof(client);
            const int length =
                ::recvfrom(m_sockets[i], reinterpret_cast<char*>(request.bytes.data()),
                           static_cast<int>(request.bytes.size()), 0,
                           reinterpret_cast<sockaddr*>(&client), &clientLength);
            // Stamped straight after recvfrom, before the length check, so AnswerTo's times
            // reflect the moment of receipt.
            request.arrival = CLocalClock::Machine().UtcNow();
            request.arrivalTick = ::GetTickCount();
            if (length < 0)
                continue;
            request.bytes.resize(static_cast<size_t>(length));

            // The responder is copied under the lock and run outside it. A SetResponder call
            // during a reply does not affect that reply, and notify_all runs after the lock is
            // released.
            Responder responder;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
                responder = m_responder;
            }
            m_arrived.notify_all();

            if (!responder)
                continue;
            // Delays sleep on the serving thread, so a slow scripted reply also holds up the other
            // servers' requests; replies go to the sender's address.
            for (const ScriptedReply& reply : responder(request)) {
                ::Sleep(reply.delayMilliseconds);
                ::sendto(m_sockets[i], reinterpret_cast<const char*>(reply.bytes.data()),
                         static_cast<int>(reply.bytes.size()), 0,
                         reinterpret_cast<const sockaddr*>(&client), clientLength);
            }
        }
    }
}

// A datagram too short to hold the field yields a default CNtpTime.
CNtpTime TransmitTimeOf(const Datagram& request)
{
    if (request.size() < kTransmitOffset + 8)
        return CNtpTime();
    return CNtpTime::FromNetworkOrder(request.data() + kTransmitOffset);
}

// 48-byte reply. The client's transmit time becomes the originate timestamp at byte 24, or stays
// zero if the request is too short; receive goes at 32 and transmit at 40.
Datagram AnswerWith(const ReceivedRequest& request, const CNtpTime& receive,
                    const CNtpTime& transmit)
{
    Datagram reply(48, 0);
    reply[0] = 0x1C; // leap indicator 0, version 3, mode 4 (server)
    reply[1] = 1;    // stratum 1
    reply[2] = 6;    // poll
    reply[3] = 0xEC; // precision
    if (request.bytes.size() >= kTransmitOffset + 8)
        std::copy_n(request.bytes.begin() + kTransmitOffset, 8, reply.begin() + 24);
    receive.ToNetworkOrder(reply.data() + 32);
    transmit.ToNetworkOrder(reply.data() + 40);
    return reply;
}

// Receive and transmit are the same instant, so the server appears to take no processing time; its
// clock is the arrival time shifted by serverAhead.
Datagram AnswerTo(const ReceivedRequest& request, double serverAhead)
{
    const CNtpTime serverNow = request.arrival.AddSeconds(serverAhead);
    return AnswerWith(request, serverNow, serverNow);
}

Responder AnswerEveryRequest(double serverAhead)
{
    return [serverAhead](const ReceivedRequest& request) {
        return std::vector<ScriptedReply>{{AnswerTo(request, serverAhead)}};
    };
}
