/*
 * Drives CSntpClient against a loopback FakeSntpServer whose responder scripts, for each request,
 * which datagrams go back and after how many milliseconds. The fixture runs one query and records
 * its success, the last error read straight after it, and the elapsed ticks. Every result starts
 * from a sentinel record, so a failed query can be shown to leave it alone. The tests cover the
 * request bytes, the four-timestamp arithmetic, reply checks with the error each maps to, a
 * stepped clock, forged datagrams that do not echo our transmit time, timeouts, closed ports and
 * impossible host names.
 */
#include "FakeSntpServer.h"
#include "SteppedClock.h"

#include "timesync/SntpClient.h"

#include <gtest/gtest.h>

#include <set>

namespace {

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

    // GetLastError is read before any other call can overwrite it. The unsigned tick difference
    // stays correct across a GetTickCount wrap.
    bool Query(DWORD timeout = CSntpClient::kReceiveTimeout)
    {
        const DWORD started = ::GetTickCount();
        const bool answered = CSntpClient(timeout).Query(L"127.0.0.1", result, server.Port());
        error = ::GetLastError();
        elapsed = ::GetTickCount() - started;
        return answered;
    }

    // Transmit is compared with a default CNtpTime because the sentinel never sets it, so any
    // value there came from a query.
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

TEST_F(SntpClientTest, RequestOnTheWireCarriesRandomBitsNotOurClock)
{
    server.SetResponder(AnswerEveryRequest());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Query()) << "error " << error;

    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::set<uint64_t> transmitted;
    for (const ReceivedRequest& request : requests) {
        // The request is 48 bytes: the first byte 0x1B and bytes 1 to 39 zero, which leaves only
        // the last eight, the transmit timestamp, free to vary.
        ASSERT_EQ(request.bytes.size(), 48u);
        EXPECT_EQ(request.bytes[0], 0x1B);
        for (size_t i = 1; i < 40; ++i)
            EXPECT_EQ(request.bytes[i], 0) << "byte " << i;
        // Random 64 bits are never within a day of the clock.
        const CNtpTime transmit = TransmitTimeOf(request.bytes);
        EXPECT_GT(std::abs(request.arrival.SecondsSince(transmit)), 86400.0);
        // Three distinct values over three queries show the bits are drawn afresh for each
        // request.
        transmitted.insert(transmit.Value());
    }
    EXPECT_EQ(transmitted.size(), 3u) << "transmit timestamps repeat";

    // Our send time is kept apart: taken just before the request left.
    const double sentBeforeArrival = requests.back().arrival.SecondsSince(result.sendTime);
    // The server's arrival stamp minus our send time must fall between -1 ms and 250 ms.
    EXPECT_GT(sentBeforeArrival, -0.001);
    EXPECT_LT(sentBeforeArrival, 0.25);
}

// Server timestamps are given in seconds after the request reached the server, together with the
// delay and offset the query must then report.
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

// T1 is our send time; the server puts T2 and T3 relative to its arrival
// (T1 on loopback), and the reply delay makes T4. T1 100, T2 110, T3 111,
// T4 103 give 2 s and +9 s.
TEST_P(SntpClientVectorTest, OffsetAndDelayFromTheFourTimestamps)
{
    const TimestampVector vector = GetParam();
    // The responder answers once, after replyDelay, with T2 and T3 placed relative to the moment
    // it saw the request.
    server.SetResponder([&](const ReceivedRequest& request) {
        return std::vector<ScriptedReply>{
            {AnswerWith(request, request.arrival.AddSeconds(vector.receiveAfterSend),
                        request.arrival.AddSeconds(vector.transmitAfterSend)),
             vector.replyDelay}};
    });
    ASSERT_TRUE(Query()) << "error " << error;

    const CNtpTime& t1 = result.sendTime;
    EXPECT_NEAR(result.receive.SecondsSince(t1), vector.receiveAfterSend, 0.05);
    EXPECT_NEAR(result.transmit.SecondsSince(t1), vector.transmitAfterSend, 0.05);
    EXPECT_NEAR(result.roundTripDelay, vector.roundTripDelay, 0.1);
    EXPECT_NEAR(result.clockOffset, vector.clockOffset, 0.1);
    EXPECT_GE(result.roundTripDelay, 0.0);

    // Exactly the formulas on the timestamps the query reports.
    const CNtpTime &t2 = result.receive, &t3 = result.transmit, &t4 = result.arrivalTime;
    EXPECT_NEAR(result.roundTripDelay, t4.SecondsSince(t1) - t3.SecondsSince(t2), 1e-9);
    EXPECT_NEAR(result.clockOffset, (t2.SecondsSince(t1) + t3.SecondsSince(t4)) / 2.0, 1e-9);
    // Server time at arrival is T3 plus half the round trip: 11 s + 1 s gives 12 s after T1 for
    // ServerAheadSlowReply.
    EXPECT_NEAR(result.ServerTimeAtArrival().SecondsSince(t3), result.roundTripDelay / 2, 1e-6);
}

// ServerBehind has no reply delay, so T4 is about T1 and the offset is the mean of -20 and -20.
// The weeks-behind row, 20 days back, must stay after EarliestServerTime, which the floor test
// below puts more than 29 days before now.
INSTANTIATE_TEST_SUITE_P(
    Vectors, SntpClientVectorTest,
    ::testing::Values(TimestampVector{"ServerAheadSlowReply", 3000, 10.0, 11.0, 2.0, 9.0},
                      TimestampVector{"ServerBehind", 0, -20.0, -20.0, 0.0, -20.0},
                      // Behind this very build: still believed, within the margin.
                      TimestampVector{"ServerWeeksBehind", 0, -20 * 86400.0, -20 * 86400.0, 0.0,
                                      -20 * 86400.0}),
    [](const ::testing::TestParamInfo<TimestampVector>& info) { return info.param.name; });

// A reply padded to 68 bytes is still accepted, and its leap indicator and stratum are still read
// from bytes 0 and 1.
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

// Five hundred bytes with trailing filler do not make the query fail; the offset still comes from
// the 48-byte header.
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

// The tests write at position 32 for the server's receive time and at 40 for its transmit time.
void SetTimestamp(Datagram& reply, size_t offset, const CNtpTime& time)
{
    time.ToNetworkOrder(reply.data() + offset);
}

CNtpTime TimestampOf(const Datagram& reply, size_t offset)
{
    return CNtpTime::FromNetworkOrder(reply.data() + offset);
}

// Stratum 0 plus a four-character code at bytes 12 to 15 turns the reply into a kiss-o'-death.
void SetKissCode(Datagram& reply, const char* code)
{
    reply[1] = 0;
    std::copy_n(code, 4, reply.begin() + 12);
}

// Each entry is one way to spoil an otherwise genuine reply, paired with the GetLastError value
// the query must then end with.
struct RejectedReply
{
    const char* name;
    void (*spoil)(Datagram& reply);
    DWORD error;
};

class SntpClientRejectTest : public SntpClientTest,
                             public ::testing::WithParamInterface<RejectedReply>
{};

// Every check a reply of ours must pass, in the order they are decided.
TEST_P(SntpClientRejectTest, AnswerThatCannotBeUsedEndsTheQuery)
{
    const RejectedReply rejected = GetParam();
    // The spoiled reply still echoes our transmit time, so the client must take it as its answer
    // and fail at once rather than wait for another.
    server.SetResponder([&](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request, 3600.0);
        rejected.spoil(reply);
        return std::vector<ScriptedReply>{{reply}};
    });
    EXPECT_FALSE(Query());
    EXPECT_EQ(error, rejected.error);
    EXPECT_LT(elapsed, 2000u) << "waited for more instead of failing";
    ExpectUntouched();
}

// DENY and RSTR map to ERROR_ACCESS_DENIED and RATE to ERROR_RETRY. Every other failure, including
// an unknown kiss code, ends with ERROR_INVALID_DATA. With no reply delay T4 - T1 is near zero, so
// in NegativeDelay a transmit one second after receive gives a delay near -1 s. In
// DelayLongerThanTheWait, six seconds before gives about 6 s, past the five-second receive wait.
INSTANTIATE_TEST_SUITE_P(
    Checks, SntpClientRejectTest,
    ::testing::Values(
        RejectedReply{"Shorter", [](Datagram& r) { r.resize(47); }, ERROR_INVALID_DATA},
        RejectedReply{"ClientMode", [](Datagram& r) { r[0] = 0x1B; }, ERROR_INVALID_DATA},
        RejectedReply{"BroadcastMode", [](Datagram& r) { r[0] = 0x1D; }, ERROR_INVALID_DATA},
        RejectedReply{"KissDeny", [](Datagram& r) { SetKissCode(r, "DENY"); }, ERROR_ACCESS_DENIED},
        RejectedReply{"KissRestricted", [](Datagram& r) { SetKissCode(r, "RSTR"); },
                      ERROR_ACCESS_DENIED},
        RejectedReply{"KissRate", [](Datagram& r) { SetKissCode(r, "RATE"); }, ERROR_RETRY},
        RejectedReply{"KissOther", [](Datagram& r) { SetKissCode(r, "INIT"); }, ERROR_INVALID_DATA},
        RejectedReply{"Unsynchronised", [](Datagram& r) { r[0] = 0xDC; }, ERROR_INVALID_DATA},
        RejectedReply{"NoReceiveTime", [](Datagram& r) { std::fill_n(r.begin() + 32, 8, 0); },
                      ERROR_INVALID_DATA},
        RejectedReply{"NoTransmitTime", [](Datagram& r) { std::fill_n(r.begin() + 40, 8, 0); },
                      ERROR_INVALID_DATA},
        RejectedReply{"SecondBeforeBelievable",
                      [](Datagram& r) {
                          // Receive and transmit get the same instant, so T3 - T2 stays zero and
                          // only the floor check can reject the reply.
                          const CNtpTime early = EarliestServerTime().AddSeconds(-1.0);
                          SetTimestamp(r, 32, early);
                          SetTimestamp(r, 40, early);
                      },
                      ERROR_INVALID_DATA},
        RejectedReply{"NegativeDelay",
                      [](Datagram& r) { SetTimestamp(r, 40, TimestampOf(r, 32).AddSeconds(1.0)); },
                      ERROR_INVALID_DATA},
        RejectedReply{"DelayLongerThanTheWait",
                      [](Datagram& r) { SetTimestamp(r, 40, TimestampOf(r, 32).AddSeconds(-6.0)); },
                      ERROR_INVALID_DATA}),
    [](const ::testing::TestParamInfo<RejectedReply>& info) { return info.param.name; });

TEST(SntpReply, EarliestBelievedTimeIsWeeksBeforeTheBuild)
{
    // This test is built with the code it checks: the same day.
    const double beforeNow =
        CLocalClock::Machine().UtcNow().SecondsSince(EarliestServerTime()) / 86400.0;
    // More than 29 days keeps the ServerWeeksBehind vector, 20 days back, after the floor.
    EXPECT_GT(beforeNow, 29.0);
    EXPECT_LT(beforeNow, 60.0);
}

TEST_F(SntpClientTest, ClockStepDuringTheQueryChangesNothing)
{
    SteppedClock clock;
    server.SetResponder([&](const ReceivedRequest& request) {
        // If T4 followed this one-hour step, the delay would grow by 3600 s and the offset would
        // move by 1800 s. The expectations below allow neither.
        clock.Step(3600.0); // while the request is on its way back
        return std::vector<ScriptedReply>{{AnswerTo(request, 100.0), 200}};
    });
    ASSERT_TRUE(CSntpClient(CSntpClient::kReceiveTimeout, clock)
                    .Query(L"127.0.0.1", result, server.Port()));
    // The reply waits 200 ms after the server read its clock: 0.1 s less.
    EXPECT_NEAR(result.clockOffset, 99.9, 0.05);
    EXPECT_NEAR(result.roundTripDelay, 0.2, 0.1);
}

// Datagrams that do not echo our transmit time, whatever they hold.
std::vector<ScriptedReply> Forgeries(const ReceivedRequest& request)
{
    // One flipped bit in the echoed transmit time is enough to disown a reply that is otherwise
    // genuine and claims a day's offset.
    Datagram wrongEcho = AnswerTo(request, 86400.0);
    wrongEcho[31] ^= 0x01;
    // This kiss-o'-death has its echo zeroed, so it must be ignored rather than end the query the
    // way a matching kiss does.
    Datagram kissOfDeath = AnswerTo(request);
    kissOfDeath[1] = 0;
    std::fill_n(kissOfDeath.begin() + 24, 8, 0);
    // An unsynchronised header whose echo is all 0xFF bytes.
    Datagram unsynchronised = AnswerTo(request, -86400.0);
    unsynchronised[0] = 0xDC;
    std::fill_n(unsynchronised.begin() + 24, 8, 0xFF);
    // Patterned filler of 600 bytes, followed in the list by an empty datagram and a 20-byte one.
    Datagram garbage(600);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    return {{wrongEcho},  {kissOfDeath},        {unsynchronised},
            {Datagram()}, {Datagram(20, 0x1C)}, {garbage}};
}

// The genuine reply comes last, so the client must read past all six forgeries without failing on
// any of them.
TEST_F(SntpClientTest, ForgedRepliesAreDiscardedAndTheGenuineOneWins)
{
    server.SetResponder([](const ReceivedRequest& request) {
        std::vector<ScriptedReply> replies = Forgeries(request);
        replies.push_back({AnswerTo(request, 7.25)});
        return replies;
    });
    ASSERT_TRUE(Query()) << "error " << error;
    EXPECT_NEAR(result.clockOffset, 7.25, 0.1);
}

// With only forgeries the query runs out its full one-second wait; the 980 ms bound leaves room
// for the tick count's coarse steps.
TEST_F(SntpClientTest, OnlyForgedRepliesTimeOut)
{
    server.SetResponder(Forgeries);
    EXPECT_FALSE(Query(1000));
    EXPECT_EQ(error, static_cast<DWORD>(WSAETIMEDOUT));
    EXPECT_GE(elapsed, 980u) << "gave up before the wait was over";
    ExpectUntouched();
}

// No responder is set, so nothing answers and the default receive timeout must run out in full.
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
    // Binding to port 0 lets the system pick a free loopback port. getsockname reads that port
    // back, and closing the socket leaves it with no listener.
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
    // (WSAECONNRESET); where no such report comes, the wait runs out.
    EXPECT_TRUE(error == WSAECONNRESET || error == WSAECONNREFUSED || error == WSAETIMEDOUT)
        << error;
    // Only transmit is checked here, since this result has no sentinel to compare with.
    EXPECT_EQ(result.transmit, CNtpTime());
}

TEST(SntpClient, NameLongerThanAnyHostNameFailsWithoutLookUp)
{
    SntpResult result;
    // Three hundred characters exceed the 255-octet limit of a DNS name; 123 is the NTP port.
    EXPECT_FALSE(CSntpClient().Query(std::wstring(300, L'a'), result, 123));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
}

} // namespace
