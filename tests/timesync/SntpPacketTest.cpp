#include "timesync/SntpPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t kNonce[kSntpNonceSize] = {0x5A, 0x17, 0xC3, 0x08, 0x9E, 0x61, 0xF0, 0x2D};

// Our request left at T1 and its answer arrived at T4 = T1 + 3 s; the server
// says it received it at T2 = T1 + 10 s and answered at T3 = T1 + 11 s: a
// round trip of 2 s and a clock 9 s ahead.
const CNtpTime kSendTime = EarliestServerTime().AddSeconds(86400.0);
const CNtpTime kArrivalTime = kSendTime.AddSeconds(3.0);

void SetTimestamp(Bytes& reply, size_t offset, const CNtpTime& time)
{
    time.ToNetworkOrder(reply.data() + offset);
}

Bytes GenuineReply()
{
    Bytes reply(kSntpHeaderSize, 0);
    reply[0] = 0x1C; // leap indicator 0, version 3, mode 4 (server)
    reply[1] = 2;    // stratum
    std::copy_n(kNonce, kSntpNonceSize, reply.begin() + 24);
    SetTimestamp(reply, 32, kSendTime.AddSeconds(10.0));
    SetTimestamp(reply, 40, kSendTime.AddSeconds(11.0));
    return reply;
}

SntpExchange ExchangeOf(const Bytes& reply)
{
    SntpExchange exchange;
    exchange.reply = reply.data();
    exchange.length = reply.size();
    exchange.nonce = kNonce;
    exchange.sendTime = kSendTime;
    exchange.arrivalTime = kArrivalTime;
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
    std::memset(request, 0xEE, sizeof(request));
    BuildSntpRequest(kNonce, request);
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < 40; ++i)
        EXPECT_EQ(request[i], 0) << "byte " << i;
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

INSTANTIATE_TEST_SUITE_P(
    Table, SntpReplyChecks,
    testing::Values(
        VerdictCase{"Genuine", [](Bytes&) {}, ReplyVerdict::Answer},
        // Whatever does not echo the nonce is not looked at further.
        VerdictCase{"OtherNonce", [](Bytes& r) { r[31] ^= 1; }, ReplyVerdict::NotOurs},
        VerdictCase{"OtherNonceAndShort",
                    [](Bytes& r) {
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

TEST(SntpPacket, KissCodesSayWhatTheServerWants)
{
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
        ASSERT_EQ(CheckReply(exchange), ReplyVerdict::KissOfDeath) << c.code;
        EXPECT_EQ(KissCodeOf(exchange), c.meaning) << c.code;
    }
}

} // namespace
