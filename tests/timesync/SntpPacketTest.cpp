/*
 * Tests the packet layer beneath the client without any network. BuildSntpRequest fills a request
 * around a fixed nonce, CheckReply judges a reply described by an SntpExchange, DecodeReply turns
 * an accepted reply into an SntpResult, and KissCodeOf reads a kiss code. Each test starts from
 * GenuineReply, a 48-byte server header that echoes the nonce and places T2 and T3 relative to a
 * fixed send time. It then spoils or extends that reply and wraps it with ExchangeOf. The tables
 * pin the order of the checks, the delay bounds, how timestamps are read across the wrap of the
 * wire's seconds, and what each kiss code means.
 */
#include "timesync/SntpPacket.h"

#include "tests/timesync/NtpCalendarTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every request carries this nonce, and every genuine reply echoes it at bytes 24 to 31.
const uint8_t kNonce[kSntpNonceSize] = {0x5A, 0x17, 0xC3, 0x08, 0x9E, 0x61, 0xF0, 0x2D};

// Our request left at T1 and its answer arrived at T4 = T1 + 3 s; the server
// says it received it at T2 = T1 + 10 s and answered at T3 = T1 + 11 s: a
// round trip of 2 s and a clock 9 s ahead.
const CNtpTime kSendTime = EarliestServerTime().AddSeconds(86400.0);
// kSendTime sits a day after EarliestServerTime, so every server time built from it clears the
// floor check.
const CNtpTime kArrivalTime = kSendTime.AddSeconds(3.0);

void SetTimestamp(Bytes& reply, size_t offset, const CNtpTime& time)
{
    time.ToNetworkOrder(reply.data() + offset);
}

Bytes GenuineReply()
{
    // Every field not set below stays zero.
    Bytes reply(kSntpHeaderSize, 0);
    reply[0] = 0x1C; // leap indicator 0, version 3, mode 4 (server)
    reply[1] = 2;    // stratum
    std::copy_n(kNonce, kSntpNonceSize, reply.begin() + 24);
    SetTimestamp(reply, 32, kSendTime.AddSeconds(10.0));
    SetTimestamp(reply, 40, kSendTime.AddSeconds(11.0));
    return reply;
}

// The exchange only points at the vector's bytes and at kNonce, so the vector must outlive it and
// must not be resized after wrapping.
SntpExchange ExchangeOf(const Bytes& reply)
{
    SntpExchange exchange;
    exchange.reply = reply.data();
    exchange.length = reply.size();
    exchange.nonce = kNonce;
    exchange.sendTime = kSendTime;
    exchange.arrivalTime = kArrivalTime;
    // Five seconds is the bound the delay check compares a reply's round trip against.
    exchange.waitSeconds = 5.0;
    return exchange;
}

void SetKissCode(Bytes& reply, const char* code)
{
    reply[1] = 0;
    std::copy_n(code, 4, reply.begin() + 12);
}

TEST(SntpPacket, RequestIsVersion3ClientModeCarryingOnlyTheNonce)
{
    uint8_t request[kSntpHeaderSize];
    // Filling with 0xEE first shows any byte that BuildSntpRequest leaves unwritten.
    std::memset(request, 0xEE, sizeof(request));
    BuildSntpRequest(kNonce, request);
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < 40; ++i)
        EXPECT_EQ(request[i], 0) << "byte " << i;
    // The nonce sits where a transmit timestamp would go, bytes 40 to 47.
    EXPECT_EQ(std::memcmp(request + 40, kNonce, kSntpNonceSize), 0);
}

TEST(SntpPacket, GenuineReplyDecodesItsFourTimestamps)
{
    Bytes reply = GenuineReply();
    reply[0] = 0x9C;                          // leap indicator 2
    reply.resize(kSntpReplyBufferSize, 0xAB); // key identifier and digest
    const SntpExchange exchange = ExchangeOf(reply);
    ASSERT_EQ(CheckReply(exchange), ReplyVerdict::Answer);

    const SntpResult result = DecodeReply(exchange);
    EXPECT_EQ(result.leapIndicator, 2);
    EXPECT_EQ(result.stratum, 2);
    EXPECT_EQ(result.sendTime, kSendTime);
    EXPECT_EQ(result.arrivalTime, kArrivalTime);
    EXPECT_NEAR(result.receive.SecondsSince(kSendTime), 10.0, 1e-6);
    EXPECT_NEAR(result.transmit.SecondsSince(kSendTime), 11.0, 1e-6);
    EXPECT_NEAR(result.roundTripDelay, 2.0, 1e-6);
    EXPECT_NEAR(result.clockOffset, 9.0, 1e-6);
    // Server time at arrival is T3 plus half the round trip: 11 s + 1 s gives 12 s after T1.
    EXPECT_NEAR(result.ServerTimeAtArrival().SecondsSince(kSendTime), 12.0, 1e-6);
}

struct VerdictCase
{
    const char* name;
    void (*spoil)(Bytes& reply);
    ReplyVerdict verdict;
};

class SntpReplyChecks : public testing::TestWithParam<VerdictCase>
{};

// Every check a reply must pass, in the order they are decided.
TEST_P(SntpReplyChecks, JudgesTheReply)
{
    Bytes reply = GenuineReply();
    GetParam().spoil(reply);
    EXPECT_EQ(CheckReply(ExchangeOf(reply)), GetParam().verdict);
}

// Order shows in OtherNonceAndShort and CutBeforeTheNonceEnds: a reply that cannot show our nonce
// is NotOurs even when it is also too short. Shorter, 47 bytes with the nonce intact, is Unusable
// instead.
INSTANTIATE_TEST_SUITE_P(
    Table, SntpReplyChecks,
    testing::Values(
        VerdictCase{"Genuine", [](Bytes&) {}, ReplyVerdict::Answer},
        // Whatever does not echo the nonce is not looked at further.
        VerdictCase{"OtherNonce", [](Bytes& r) { r[31] ^= 1; }, ReplyVerdict::NotOurs},
        VerdictCase{"OtherNonceAndShort",
                    [](Bytes& r) {
                        // Flipping byte 24 breaks the echo, so the reply is disowned before its
                        // length of 40 is ever judged.
                        r[24] ^= 1;
                        r.resize(40);
                    },
                    ReplyVerdict::NotOurs},
        VerdictCase{"CutBeforeTheNonceEnds", [](Bytes& r) { r.resize(31); }, ReplyVerdict::NotOurs},
        VerdictCase{"Empty", [](Bytes& r) { r.clear(); }, ReplyVerdict::NotOurs},
        VerdictCase{"Shorter", [](Bytes& r) { r.resize(47); }, ReplyVerdict::Unusable},
        VerdictCase{"ClientMode", [](Bytes& r) { r[0] = 0x1B; }, ReplyVerdict::Unusable},
        VerdictCase{"BroadcastMode", [](Bytes& r) { r[0] = 0x1D; }, ReplyVerdict::Unusable},
        VerdictCase{"Kiss", [](Bytes& r) { SetKissCode(r, "DENY"); }, ReplyVerdict::KissOfDeath},
        VerdictCase{"Unsynchronised", [](Bytes& r) { r[0] = 0xDC; }, ReplyVerdict::Unusable},
        VerdictCase{"NoReceiveTime", [](Bytes& r) { std::fill_n(r.begin() + 32, 8, 0); },
                    ReplyVerdict::Unusable},
        VerdictCase{"NoTransmitTime", [](Bytes& r) { std::fill_n(r.begin() + 40, 8, 0); },
                    ReplyVerdict::Unusable},
        VerdictCase{"SecondBeforeBelievable",
                    [](Bytes& r) {
                        // Both timestamps share one instant a second before the floor, keeping T3
                        // - T2 at zero so only the floor can decide.
                        const CNtpTime early = EarliestServerTime().AddSeconds(-1.0);
                        SetTimestamp(r, 32, early);
                        SetTimestamp(r, 40, early);
                    },
                    ReplyVerdict::Unusable},
        // T3 - T2 of 4 s within our 3 s.
        VerdictCase{"NegativeDelay",
                    [](Bytes& r) { SetTimestamp(r, 40, kSendTime.AddSeconds(14.0)); },
                    ReplyVerdict::Unusable},
        // T3 before T2: 3 s + 2 s is not more than the 5 s we wait, 3 s + 3 s is.
        VerdictCase{"DelayAsLongAsTheWait",
                    [](Bytes& r) { SetTimestamp(r, 40, kSendTime.AddSeconds(8.0)); },
                    ReplyVerdict::Answer},
        VerdictCase{"DelayLongerThanTheWait",
                    [](Bytes& r) { SetTimestamp(r, 40, kSendTime.AddSeconds(7.0)); },
                    ReplyVerdict::Unusable}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// All seven fields must match, down to the millisecond.
bool SameCalendarTime(const NtpCalendarTime& a, const NtpCalendarTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

// Our clock and the server's, each somewhere around the 2036 wrap of the
// wire's seconds or long after it.
struct EraCase
{
    const char* name;
    NtpCalendarTime ours;   // T1
    NtpCalendarTime server; // the server's clock at T1
};

class SntpReplyEras : public testing::TestWithParam<EraCase>
{};

// The server takes 10 ms to receive the request and 1 ms to answer it; the
// answer arrives 21 ms after the request left.
TEST_P(SntpReplyEras, EachTimestampIsReadInItsEra)
{
    const EraCase& c = GetParam();
    const CNtpTime ours = CNtpTime::FromCalendar(c.ours);
    const CNtpTime server = CNtpTime::FromCalendar(c.server);
    // Asserting the calendar round trip first keeps a conversion fault from being mistaken for a
    // decoding one.
    ASSERT_TRUE(SameCalendarTime(ours.ToCalendar(), c.ours));
    ASSERT_TRUE(SameCalendarTime(server.ToCalendar(), c.server));

    Bytes reply = GenuineReply();
    SetTimestamp(reply, 32, server.AddSeconds(0.010));
    SetTimestamp(reply, 40, server.AddSeconds(0.011));
    SntpExchange exchange = ExchangeOf(reply);
    exchange.sendTime = ours;
    exchange.arrivalTime = ours.AddSeconds(0.021);
    ASSERT_EQ(CheckReply(exchange), ReplyVerdict::Answer);

    const SntpResult result = DecodeReply(exchange);
    // With S the server's clock and O ours at T1, the offset is ((S + 10 - O) + (S + 11 - O - 21))
    // / 2 = S - O, and the delay is 21 - 1 = 20 ms.
    EXPECT_NEAR(result.clockOffset, server.SecondsSince(ours), 0.001);
    EXPECT_NEAR(result.roundTripDelay, 0.020, 0.001);
    // The transmit time must land in the server's era, not ours, even when the two clocks fall on
    // opposite sides of the wrap.
    EXPECT_EQ(result.transmit.Era(), server.Era());
    NtpCalendarTime transmitted = c.server;
    // Adding 11 to the millisecond is exact because each row's millisecond plus 11 stays under
    // 1000.
    transmitted.millisecond = static_cast<uint16_t>(c.server.millisecond + 11);
    EXPECT_TRUE(SameCalendarTime(result.transmit.ToCalendar(), transmitted));
    // Server time at arrival is T3 plus half the delay: 11 + 10 = 21 ms past the server's clock at
    // T1.
    EXPECT_NEAR(result.ServerTimeAtArrival().SecondsSince(server), 0.021, 0.001);
}

// Rows put the two clocks seconds or days apart on either side of the wrap, and decades past it.
// The last two start our clock before the floor, so the server's era cannot be taken from our
// clock.
INSTANTIATE_TEST_SUITE_P(
    Table, SntpReplyEras,
    testing::Values(
        EraCase{"BothBeforeTheWrap", Calendar(2036, 2, 7, 6, 28, 10),
                Calendar(2036, 2, 7, 6, 28, 15)},
        EraCase{"ServerPastTheWrap", Calendar(2036, 2, 7, 6, 28, 15),
                Calendar(2036, 2, 7, 6, 28, 20)},
        EraCase{"OursPastTheWrap", Calendar(2036, 2, 7, 6, 28, 20),
                Calendar(2036, 2, 7, 6, 28, 14)},
        EraCase{"BothPastTheWrap", Calendar(2036, 2, 7, 6, 28, 16),
                Calendar(2036, 2, 7, 6, 28, 17)},
        EraCase{"DaysApartAcrossTheWrap", Calendar(2036, 2, 5), Calendar(2036, 2, 8, 12)},
        EraCase{"In2040", Calendar(2040, 6, 1, 12), Calendar(2040, 6, 4, 12, 0, 0, 250)},
        EraCase{"EndOf2104", Calendar(2104, 12, 31, 23, 59, 50),
                Calendar(2104, 12, 31, 23, 59, 59)},
        // A clock before the build floor cannot be right: the server's time is
        // read from the floor on.
        EraCase{"OursBeforeTheFloorServerIn2040", Calendar(2000, 1, 1), Calendar(2040, 1, 1)},
        EraCase{"OursBeforeTheFloorServerIn2104", Calendar(1990, 1, 1), Calendar(2104, 12, 31)}),
    [](const testing::TestParamInfo<EraCase>& info) { return info.param.name; });

TEST(SntpPacket, KissCodesSayWhatTheServerWants)
{
    // DENY and RSTR both mean Deny, while lowercase rate falls to Other, so codes are matched case
    // for case.
    const struct
    {
        const char* code;
        KissCode meaning;
    } cases[] = {
        {"DENY", KissCode::Deny},  {"RSTR", KissCode::Deny},  {"RATE", KissCode::Rate},
        {"INIT", KissCode::Other}, {"rate", KissCode::Other}, {"\0\0\0\0", KissCode::Other},
    };
    for (const auto& c : cases) {
        Bytes reply = GenuineReply();
        SetKissCode(reply, c.code);
        const SntpExchange exchange = ExchangeOf(reply);
        // Known or not, every code first makes the reply a KissOfDeath; KissCodeOf then says which
        // kind.
        ASSERT_EQ(CheckReply(exchange), ReplyVerdict::KissOfDeath) << c.code;
        EXPECT_EQ(KissCodeOf(exchange), c.meaning) << c.code;
    }
}

} // namespace
