#include "timesync/SntpPacket.h"

#include <cstring>

namespace {

constexpr uint8_t kClientRequest = 0x1B; // leap indicator 0, version 3, mode 3 (client)
constexpr uint8_t kServerMode = 4;
constexpr int32_t kLeapClockUnsynchronised = 3;

constexpr size_t kStratumOffset = 1;
constexpr size_t kReferenceIdOffset = 12;
constexpr size_t kOriginateOffset = 24;
constexpr size_t kReceiveOffset = 32;
constexpr size_t kTransmitOffset = 40;

// The build date is a floor against absurd times (1900, years back), not a
// judgement of days: a server some days behind a build made today is believed.
constexpr uint32_t kSecondsBeforeBuildBelieved = 30 * 86400;

int32_t LeapIndicatorOf(const uint8_t* reply)
{
    return (reply[0] & 0xC0) >> 6;
}

uint8_t ModeOf(const uint8_t* reply)
{
    return reply[0] & 0x07;
}

// Where the server's timestamps are read: in the era that puts them nearest
// to our clock. A clock before the build floor is certainly wrong (a flat
// CMOS battery, say): then in the era that puts them at or after the floor,
// which reads every time from the floor to 136 years after it.
CNtpTime EraPivotOf(const SntpExchange& exchange)
{
    const CNtpTime floor = EarliestServerTime();
    return exchange.sendTime < floor ? floor.AddSeconds(2147483648.0) : exchange.sendTime;
}

// A server's timestamp, in its era.
CNtpTime TimestampAt(const SntpExchange& exchange, size_t offset)
{
    return CNtpTime::FromNetworkOrder(exchange.reply + offset).ReadNear(EraPivotOf(exchange));
}

bool EchoesNonce(const SntpExchange& exchange)
{
    return exchange.length >= kOriginateOffset + kSntpNonceSize &&
           std::memcmp(exchange.reply + kOriginateOffset, exchange.nonce, kSntpNonceSize) == 0;
}

// A zero timestamp is a server saying it has no time to give.
bool HasTimestamp(const SntpExchange& exchange, size_t offset)
{
    return CNtpTime::FromNetworkOrder(exchange.reply + offset) != CNtpTime();
}

bool IsBelievable(const CNtpTime& serverTime)
{
    return !(serverTime < EarliestServerTime());
}

// (T4 - T1) - (T3 - T2)
double RoundTripDelayOf(const SntpExchange& exchange)
{
    return exchange.arrivalTime.SecondsSince(exchange.sendTime) -
           TimestampAt(exchange, kTransmitOffset)
               .SecondsSince(TimestampAt(exchange, kReceiveOffset));
}

// The build date from the compiler, "Mmm dd yyyy".
NtpCalendarTime BuildDate()
{
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* const date = __DATE__;
    NtpCalendarTime build;
    for (uint16_t month = 0; month < 12; ++month) {
        if (std::memcmp(date, kMonths + 3 * month, 3) == 0)
            build.month = static_cast<uint16_t>(month + 1);
    }
    const char tens = date[4] == ' ' ? '0' : date[4];
    build.day = static_cast<uint16_t>((tens - '0') * 10 + (date[5] - '0'));
    build.year = static_cast<uint16_t>((date[7] - '0') * 1000 + (date[8] - '0') * 100 +
                                       (date[9] - '0') * 10 + (date[10] - '0'));
    return build;
}

} // namespace

void BuildSntpRequest(const uint8_t nonce[kSntpNonceSize], uint8_t request[kSntpHeaderSize])
{
    std::memset(request, 0, kSntpHeaderSize);
    request[0] = kClientRequest;
    std::memcpy(request + kTransmitOffset, nonce, kSntpNonceSize);
}

ReplyVerdict CheckReply(const SntpExchange& exchange)
{
    const uint8_t* const reply = exchange.reply;
    // Checked first, so that nothing a forger sends is ever acted on.
    if (!EchoesNonce(exchange))
        return ReplyVerdict::NotOurs;
    if (exchange.length < kSntpHeaderSize)
        return ReplyVerdict::Unusable;
    if (ModeOf(reply) != kServerMode)
        return ReplyVerdict::Unusable;
    if (reply[kStratumOffset] == 0)
        return ReplyVerdict::KissOfDeath;
    if (LeapIndicatorOf(reply) == kLeapClockUnsynchronised)
        return ReplyVerdict::Unusable;
    if (!HasTimestamp(exchange, kReceiveOffset) || !HasTimestamp(exchange, kTransmitOffset))
        return ReplyVerdict::Unusable;
    if (!IsBelievable(TimestampAt(exchange, kReceiveOffset)))
        return ReplyVerdict::Unusable;
    if (!IsBelievable(TimestampAt(exchange, kTransmitOffset)))
        return ReplyVerdict::Unusable;
    if (RoundTripDelayOf(exchange) < 0.0)
        return ReplyVerdict::Unusable;
    if (RoundTripDelayOf(exchange) > exchange.waitSeconds)
        return ReplyVerdict::Unusable;
    return ReplyVerdict::Answer;
}

KissCode KissCodeOf(const SntpExchange& exchange)
{
    const uint8_t* const code = exchange.reply + kReferenceIdOffset;
    if (std::memcmp(code, "DENY", 4) == 0 || std::memcmp(code, "RSTR", 4) == 0)
        return KissCode::Deny;
    if (std::memcmp(code, "RATE", 4) == 0)
        return KissCode::Rate;
    return KissCode::Other;
}

SntpResult DecodeReply(const SntpExchange& exchange)
{
    const uint8_t* const reply = exchange.reply;
    SntpResult result;
    result.leapIndicator = LeapIndicatorOf(reply);
    result.stratum = reply[kStratumOffset];
    result.sendTime = exchange.sendTime;
    result.receive = TimestampAt(exchange, kReceiveOffset);
    result.transmit = TimestampAt(exchange, kTransmitOffset);
    result.arrivalTime = exchange.arrivalTime;

    const CNtpTime& t1 = result.sendTime;
    const CNtpTime& t2 = result.receive;
    const CNtpTime& t3 = result.transmit;
    const CNtpTime& t4 = result.arrivalTime;
    result.roundTripDelay = t4.SecondsSince(t1) - t3.SecondsSince(t2);
    result.clockOffset = (t2.SecondsSince(t1) + t3.SecondsSince(t4)) / 2.0;
    return result;
}

CNtpTime EarliestServerTime()
{
    return CNtpTime::FromCalendar(BuildDate()).AddSeconds(-double(kSecondsBeforeBuildBelieved));
}
