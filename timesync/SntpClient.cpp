// Windows Sockets must come before the rest of the Windows headers.
#include "timesync/UdpSocket.h"

#include "timesync/SntpClient.h"

#include <bcrypt.h>

#include <cstring>

namespace {

constexpr int kHeaderSize = 48;
// The header followed by room for a key identifier and a message digest.
constexpr int kReplyBufferSize = 68;

constexpr uint8_t kClientRequest = 0x1B; // leap indicator 0, version 3, mode 3 (client)
constexpr uint8_t kServerMode = 4;
constexpr int32_t kLeapClockUnsynchronised = 3;

constexpr size_t kOriginateOffset = 24;
constexpr size_t kReceiveOffset = 32;
constexpr size_t kTransmitOffset = 40;

int32_t LeapIndicatorOf(const uint8_t* reply)
{
    return (reply[0] & 0xC0) >> 6;
}

enum class ReplyVerdict {
    Answer,   // our answer, usable
    NotOurs,  // does not echo our request: discard it and keep waiting
    Unusable, // our answer, but the server cannot give the time
};

// The send time with the fraction below its millisecond filled with random bits,
// so that the value a genuine answer must echo cannot be guessed from the clock.
// The result stays within the millisecond the clock read.
bool MakeTransmitTime(CNtpTime& transmit)
{
    uint32_t random = 0;
    const NTSTATUS status = ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&random),
                                              sizeof(random), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status)) {
        ::SetLastError(ERROR_GEN_FAILURE);
        return false;
    }
    const CNtpTime now = CNtpTime::Now();
    const uint64_t millisecond = FractionToMilliseconds(now.Fraction());
    const uint32_t fraction = static_cast<uint32_t>(((millisecond << 32) | random) / 1000);
    transmit = CNtpTime((uint64_t(now.Seconds()) << 32) | fraction);
    return true;
}

ReplyVerdict CheckReply(const uint8_t* reply, int length, const uint8_t sentTransmit[8])
{
    // Checked first, so that nothing a forger sends is ever acted on.
    if (std::memcmp(reply + kOriginateOffset, sentTransmit, 8) != 0)
        return ReplyVerdict::NotOurs;

    const uint8_t mode = reply[0] & 0x07;
    const uint8_t stratum = reply[1];
    const CNtpTime transmit = CNtpTime::FromNetworkOrder(reply + kTransmitOffset);
    if (length < kHeaderSize || mode != kServerMode || stratum == 0 ||
        LeapIndicatorOf(reply) == kLeapClockUnsynchronised || transmit.Value() == 0)
        return ReplyVerdict::Unusable;
    return ReplyVerdict::Answer;
}

SntpResult Decode(const uint8_t* reply, const CNtpTime& destination)
{
    SntpResult result;
    result.leapIndicator = LeapIndicatorOf(reply);
    result.stratum = reply[1];
    result.originate = CNtpTime::FromNetworkOrder(reply + kOriginateOffset);
    result.receive = CNtpTime::FromNetworkOrder(reply + kReceiveOffset);
    result.transmit = CNtpTime::FromNetworkOrder(reply + kTransmitOffset);
    result.destination = destination;

    const CNtpTime& t1 = result.originate;
    const CNtpTime& t2 = result.receive;
    const CNtpTime& t3 = result.transmit;
    const CNtpTime& t4 = result.destination;
    result.roundTripDelay = t4.SecondsSince(t1) - t3.SecondsSince(t2);
    result.clockOffset = (t2.SecondsSince(t1) + t3.SecondsSince(t4)) / 2.0;
    return result;
}

} // namespace

bool CSntpClient::Query(const std::wstring& host, SntpResult& result, uint16_t port) const
{
    CUdpSocket socket;
    if (!socket.Create())
        return false;

    const bool answered = Exchange(socket, host, port, result);
    const DWORD error = ::GetLastError();
    socket.Close();
    ::SetLastError(error);
    return answered;
}

bool CSntpClient::Exchange(CUdpSocket& socket, const std::wstring& host, uint16_t port,
                           SntpResult& result) const
{
    if (!socket.Connect(host, port))
        return false;

    CNtpTime transmit;
    if (!MakeTransmitTime(transmit))
        return false;
    uint8_t request[kHeaderSize] = {kClientRequest};
    transmit.ToNetworkOrder(request + kTransmitOffset);
    if (!socket.Send(request, sizeof(request)))
        return false;

    // Datagrams that do not echo our transmit time are not our answer; the
    // real one may still come within the same wait.
    const DWORD sent = ::GetTickCount();
    for (;;) {
        const DWORD waited = ::GetTickCount() - sent;
        bool readable = false;
        if (waited >= m_receiveTimeout ||
            !socket.WaitReadable(readable, m_receiveTimeout - waited) || !readable) {
            ::SetLastError(WSAETIMEDOUT);
            return false;
        }

        const CNtpTime destination = CNtpTime::Now();
        uint8_t reply[kReplyBufferSize] = {};
        int length = socket.Receive(reply, sizeof(reply));
        if (length == SOCKET_ERROR) {
            // A longer datagram arrives cut to the buffer; judge it like any other.
            if (::WSAGetLastError() != WSAEMSGSIZE)
                return false;
            length = sizeof(reply);
        }

        switch (CheckReply(reply, length, request + kTransmitOffset)) {
        case ReplyVerdict::NotOurs:
            continue;
        case ReplyVerdict::Unusable:
            ::SetLastError(ERROR_INVALID_DATA);
            return false;
        case ReplyVerdict::Answer:
            result = Decode(reply, destination);
            return true;
        }
    }
}
