#include "FakeSntpServer.h"

#include "timesync/SntpClient.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr uint32_t kBelowMillisecondMask = (1u << 22) - 1; // 2^22 units < 1 ms

class SntpClientTest : public ::testing::Test
{
protected:
    SntpClientTest()
    {
        // A record no successful query could produce: any change shows.
        untouched.stratum = -7;
        untouched.clockOffset = -7.0;
        result = untouched;
    }

    bool Query(DWORD timeout = CSntpClient::kReceiveTimeout)
    {
        const DWORD started = ::GetTickCount();
        const bool answered = CSntpClient(timeout).Query(L"127.0.0.1", result, server.Port());
        error = ::GetLastError();
        elapsed = ::GetTickCount() - started;
        return answered;
    }

    void ExpectUntouched() const
    {
        EXPECT_EQ(result.stratum, untouched.stratum);
        EXPECT_EQ(result.clockOffset, untouched.clockOffset);
        EXPECT_EQ(result.transmit, CNtpTime());
    }

    FakeSntpServer server;
    SntpResult untouched;
    SntpResult result;
    DWORD error = 0;
    DWORD elapsed = 0;
};

TEST_F(SntpClientTest, RequestOnTheWire)
{
    server.SetResponder(AnswerEveryRequest());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Query()) << "error " << error;

    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::set<uint32_t> belowMillisecond;
    for (const ReceivedRequest& request : requests) {
        ASSERT_EQ(request.bytes.size(), 48u);
        EXPECT_EQ(request.bytes[0], 0x1B);
        for (size_t i = 1; i < 40; ++i)
            EXPECT_EQ(request.bytes[i], 0) << "byte " << i;

        // The send time, read from a millisecond clock and then filled below
        // the millisecond: never later than the arrival's millisecond ends.
        const double sentBeforeArrival =
            request.arrival.SecondsSince(TransmitTimeOf(request.bytes));
        EXPECT_GT(sentBeforeArrival, -0.001);
        EXPECT_LT(sentBeforeArrival, 0.25);
        belowMillisecond.insert(TransmitTimeOf(request.bytes).Fraction() & kBelowMillisecondMask);
    }
    EXPECT_EQ(belowMillisecond.size(), 3u) << "bits below the millisecond repeat";
    EXPECT_EQ(result.originate, TransmitTimeOf(requests.back().bytes));
}

struct TimestampVector
{
    const char* name;
    DWORD replyDelay; // milliseconds between request and reply
    double receiveAfterSend;
    double transmitAfterSend;
    double roundTripDelay;
    double clockOffset;
};

class SntpClientVectorTest : public SntpClientTest,
                             public ::testing::WithParamInterface<TimestampVector>
{};

// T1 is our send time; the server puts T2 and T3 relative to it, and the
// reply delay makes T4. T1 100, T2 110, T3 111, T4 103 give 2 s and +9 s.
TEST_P(SntpClientVectorTest, OffsetAndDelayFromTheFourTimestamps)
{
    const TimestampVector vector = GetParam();
    server.SetResponder([&](const ReceivedRequest& request) {
        const CNtpTime t1 = TransmitTimeOf(request.bytes);
        return std::vector<ScriptedReply>{
            {AnswerWith(request, t1.AddSeconds(vector.receiveAfterSend),
                        t1.AddSeconds(vector.transmitAfterSend)),
             vector.replyDelay}};
    });
    ASSERT_TRUE(Query()) << "error " << error;

    const CNtpTime t1 = TransmitTimeOf(server.Requests().at(0).bytes);
    EXPECT_EQ(result.originate, t1);
    EXPECT_NEAR(result.receive.SecondsSince(t1), vector.receiveAfterSend, 1e-6);
    EXPECT_NEAR(result.transmit.SecondsSince(t1), vector.transmitAfterSend, 1e-6);
    EXPECT_NEAR(result.roundTripDelay, vector.roundTripDelay, 0.1);
    EXPECT_NEAR(result.clockOffset, vector.clockOffset, 0.1);

    // Exactly the formulas on the timestamps the query reports.
    const CNtpTime &t2 = result.receive, &t3 = result.transmit, &t4 = result.destination;
    EXPECT_NEAR(result.roundTripDelay, t4.SecondsSince(t1) - t3.SecondsSince(t2), 1e-9);
    EXPECT_NEAR(result.clockOffset, (t2.SecondsSince(t1) + t3.SecondsSince(t4)) / 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, SntpClientVectorTest,
    ::testing::Values(TimestampVector{"ServerAheadSlowReply", 3000, 10.0, 11.0, 2.0, 9.0},
                      TimestampVector{"ServerBehind", 0, -20.0, -19.0, -1.0, -19.5}),
    [](const ::testing::TestParamInfo<TimestampVector>& info) { return info.param.name; });

TEST_F(SntpClientTest, ReplyWithAuthenticatorIsReadWhole)
{
    server.SetResponder([](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request, 42.0);
        reply[0] = 0x9C; // leap indicator 2, version 3, mode 4
        reply[1] = 3;
        reply.resize(68, 0xAB); // key identifier and digest
        return std::vector<ScriptedReply>{{reply}};
    });
    ASSERT_TRUE(Query()) << "error " << error;
    EXPECT_EQ(result.leapIndicator, 2);
    EXPECT_EQ(result.stratum, 3);
    EXPECT_NEAR(result.clockOffset, 42.0, 0.1);
}

TEST_F(SntpClientTest, LongerGenuineReplyIsJudgedByItsHeader)
{
    server.SetResponder([](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request, -5.0);
        reply.resize(500, 0xCD);
        return std::vector<ScriptedReply>{{reply}};
    });
    ASSERT_TRUE(Query()) << "error " << error;
    EXPECT_NEAR(result.clockOffset, -5.0, 0.1);
}

struct RejectedReply
{
    const char* name;
    void (*spoil)(Datagram& reply);
};

class SntpClientRejectTest : public SntpClientTest,
                             public ::testing::WithParamInterface<RejectedReply>
{};

TEST_P(SntpClientRejectTest, AnswerThatCannotBeUsedFailsWithInvalidData)
{
    const RejectedReply rejected = GetParam();
    server.SetResponder([&](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request, 3600.0);
        rejected.spoil(reply);
        return std::vector<ScriptedReply>{{reply}};
    });
    EXPECT_FALSE(Query());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_LT(elapsed, 2000u) << "waited for more instead of failing";
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SntpClientRejectTest,
    ::testing::Values(RejectedReply{"Shorter", [](Datagram& r) { r.resize(47); }},
                      RejectedReply{"ClientMode", [](Datagram& r) { r[0] = 0x1B; }},
                      RejectedReply{"BroadcastMode", [](Datagram& r) { r[0] = 0x1D; }},
                      RejectedReply{"KissOfDeath",
                                    [](Datagram& r) {
                                        r[1] = 0;
                                        std::copy_n("RATE", 4, r.begin() + 12);
                                    }},
                      RejectedReply{"Unsynchronised", [](Datagram& r) { r[0] = 0xDC; }},
                      RejectedReply{"NoTransmitTime",
                                    [](Datagram& r) { std::fill_n(r.begin() + 40, 8, 0); }}),
    [](const ::testing::TestParamInfo<RejectedReply>& info) { return info.param.name; });

// Datagrams that do not echo our transmit time, whatever they hold.
std::vector<ScriptedReply> Forgeries(const ReceivedRequest& request)
{
    Datagram wrongEcho = AnswerTo(request, 86400.0);
    wrongEcho[31] ^= 0x01;
    Datagram kissOfDeath = AnswerTo(request);
    kissOfDeath[1] = 0;
    std::fill_n(kissOfDeath.begin() + 24, 8, 0);
    Datagram unsynchronised = AnswerTo(request, -86400.0);
    unsynchronised[0] = 0xDC;
    std::fill_n(unsynchronised.begin() + 24, 8, 0xFF);
    Datagram garbage(600);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    return {{wrongEcho},  {kissOfDeath},        {unsynchronised},
            {Datagram()}, {Datagram(20, 0x1C)}, {garbage}};
}

TEST_F(SntpClientTest, ForgedRepliesAreDiscardedAndTheGenuineOneWins)
{
    server.SetResponder([](const ReceivedRequest& request) {
        std::vector<ScriptedReply> replies = Forgeries(request);
        replies.push_back({AnswerTo(request, 7.25)});
        return replies;
    });
    ASSERT_TRUE(Query()) << "error " << error;
    EXPECT_NEAR(result.clockOffset, 7.25, 0.1);
    EXPECT_EQ(result.originate, TransmitTimeOf(server.Requests().at(0).bytes));
}

TEST_F(SntpClientTest, OnlyForgedRepliesTimeOut)
{
    server.SetResponder(Forgeries);
    EXPECT_FALSE(Query(1000));
    EXPECT_EQ(error, static_cast<DWORD>(WSAETIMEDOUT));
    EXPECT_GE(elapsed, 980u) << "gave up before the wait was over";
    ExpectUntouched();
}

TEST_F(SntpClientTest, SilentServerTimesOutAfterFiveSeconds)
{
    EXPECT_FALSE(Query());
    EXPECT_EQ(error, static_cast<DWORD>(WSAETIMEDOUT));
    EXPECT_GE(elapsed, 4980u);
    std::printf("silent server: failed after %lu ms\n", elapsed);
    ExpectUntouched();
}

TEST(SntpClient, ClosedPortFails)
{
    // A port nobody listens on: bind one, note it, close it.
    const SOCKET probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    int length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(probe);

    SntpResult result;
    const DWORD started = ::GetTickCount();
    EXPECT_FALSE(CSntpClient().Query(L"127.0.0.1", result, ::ntohs(address.sin_port)));
    const DWORD error = ::GetLastError();
    std::printf("closed port: error %lu after %lu ms\n", error, ::GetTickCount() - started);
    // Windows reports the port-unreachable answer through the receive
    // (WSAECONNRESET); Wine's select does not wake for it, so the wait runs out.
    EXPECT_TRUE(error == WSAECONNRESET || error == WSAECONNREFUSED || error == WSAETIMEDOUT)
        << error;
    EXPECT_EQ(result.transmit, CNtpTime());
}

TEST(SntpClient, NameLongerThanAnyHostNameFailsWithoutLookUp)
{
    SntpResult result;
    EXPECT_FALSE(CSntpClient().Query(std::wstring(300, L'a'), result, 123));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
}

} // namespace
