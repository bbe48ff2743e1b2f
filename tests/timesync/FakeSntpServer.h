#pragma once

#include <winsock2.h>

#include "timesync/LocalClock.h"
#include "timesync/NtpTime.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef std::vector<uint8_t> Datagram;

// A request as the fake server saw it.
struct ReceivedRequest
{
    size_t server = 0; // index of the server (port) it arrived at
    Datagram bytes;
    CNtpTime arrival; // the server's clock (this machine's) on arrival
    DWORD arrivalTick = 0;
};

// One datagram to send back, after a delay.
struct ScriptedReply
{
    Datagram bytes;
    DWORD delayMilliseconds = 0;
};

// Decides what a server answers to a request: nothing, one reply, or several
// (forgeries first, say).
typedef std::function<std::vector<ScriptedReply>(const ReceivedRequest&)> Responder;

// SNTP servers made of UDP sockets on 127.0.0.1, each on a free port of its
// own, that answer as the test scripts.
class FakeSntpServer
{
public:
    explicit FakeSntpServer(size_t serverCount = 1);
    ~FakeSntpServer();
    FakeSntpServer(const FakeSntpServer&) = delete;
    FakeSntpServer& operator=(const FakeSntpServer&) = delete;

    uint16_t Port(size_t server = 0) const { return m_ports.at(server); }
    size_t Count() const { return m_ports.size(); }
    void SetResponder(Responder responder);
    std::vector<ReceivedRequest> Requests() const;
    // True when at least count requests arrived within the time.
    bool WaitForRequests(size_t count, DWORD milliseconds) const;

private:
    void Serve();

    std::vector<SOCKET> m_sockets;
    std::vector<uint16_t> m_ports;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    Responder m_responder;
    std::vector<ReceivedRequest> m_requests;
    bool m_stopping = false;
    std::thread m_thread;
};

// A well-formed answer to a request: version 3, mode 4, stratum 1, our
// transmit time echoed, receive and transmit times at arrival plus serverAhead.
Datagram AnswerTo(const ReceivedRequest& request, double serverAhead = 0.0);
// Same answer with the timestamps given outright.
Datagram AnswerWith(const ReceivedRequest& request, const CNtpTime& receive,
                    const CNtpTime& transmit);
CNtpTime TransmitTimeOf(const Datagram& request);
Responder AnswerEveryRequest(double serverAhead = 0.0);
