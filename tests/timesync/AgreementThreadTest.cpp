/*
 * Checks how CAgreementThread queries four loopback SNTP servers and reaches a decision. Each
 * parameterised case scripts every fake server through Behave to give a time offset, stay silent,
 * or send a kiss code. The test then compares the decision's kind and offset with the expected
 * ones and confirms that each server got exactly one request. Two further tests cover the window
 * message: it is posted once a decision exists, and it is not posted when the thread is destroyed
 * while the query is still waiting.
 */
#include "FakeSntpServer.h"

#include "timesync/AgreementThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Silent and kiss-code servers cost at most this wait, well inside the 5000 ms each test gives the
// thread.
constexpr DWORD kReplyTimeout = 400;
constexpr double kDay = 86400.0;
// NaN marks a server that never answers; Behave tests it with std::isnan because NaN compares
// unequal even to itself.
constexpr double kSilent = std::numeric_limits<double>::quiet_NaN();
// A server that answers with a kiss code instead of the time.
constexpr double kKissDeny = -1e10;
// These values are only compared for equality in Behave, which turns each one into its four-letter
// kiss code; they are never used as offsets.
constexpr double kKissRestricted = -2e10;
constexpr double kKissRate = -3e10;

// Fills every slot of settings.servers with loopback and fake port i. Port() uses at(), so this
// throws if the settings hold more slots than the fake has servers.
SyncSettings FourServers(const FakeSntpServer& servers)
{
    SyncSettings settings{};
    for (size_t i = 0; i < settings.servers.size(); ++i)
        settings.servers[i] = {L"127.0.0.1", servers.Port(i)};
    settings.replyTimeout = kReplyTimeout;
    return settings;
}

// An empty vector means no reply, so the server stays silent. Otherwise it sends one immediate
// reply, or for a kiss sentinel a reply with stratum 0 and the code in the reference-id bytes
// 12..15, the NTP kiss-o'-death form.
std::vector<ScriptedReply> Behave(const ReceivedRequest& request, double ahead)
{
    if (std::isnan(ahead))
        return {};
    Datagram reply = AnswerTo(request, ahead);
    const char* kiss = ahead == kKissDeny         ? "DENY"
                       : ahead == kKissRestricted ? "RSTR"
                       : ahead == kKissRate       ? "RATE"
                                                  : nullptr;
    if (kiss != nullptr) {
        // Answered at zero offset so the sentinel is never added to the timestamps; only the
        // stratum and reference id mark the reply.
        reply = AnswerTo(request);
        reply[1] = 0;
        std::copy_n(kiss, 4, reply.begin() + 12);
    }
    return {{reply}};
}

struct ServersCase
{
    const char* name;
    double ahead[4]; // seconds ahead of this machine; kSilent; or a kiss code
    AgreementKind kind;
    double offset;
};

class AgreementThread : public ::testing::TestWithParam<ServersCase>
{};

// The thread starts, must decide within 5 s, and its decision is compared with the case; the
// elapsed time is printed for inspection only.
TEST_P(AgreementThread, AsksAllFourAtOnceAndDecides)
{
    const ServersCase& c = GetParam();
    FakeSntpServer servers(4);
    servers.SetResponder(
        [&](const ReceivedRequest& request) { return Behave(request, c.ahead[request.server]); });
    CAgreementThread thread(FourServers(servers), CLocalClock::Machine());
    const DWORD started = ::GetTickCount();
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    std::printf("decided after %lu ms\n", ::GetTickCount() - started);

    EXPECT_EQ(thread.Decision().kind, c.kind);
    // 0.05 s absorbs the loopback round trip and the time between the fake's timestamp and the
    // thread's own clock reading.
    EXPECT_NEAR(thread.Decision().offset, c.offset, 0.05);
    // One request each, all four sent before any answer could be awaited;
    // a majority may decide before the servers have read the last one.
    servers.WaitForRequests(4, 1000);
    // The result of WaitForRequests is not checked; the size assertion below catches a request
    // that never arrived.
    const std::vector<ReceivedRequest> requests = servers.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Counting per server index shows one request each, with no retry to a silent server and no
    // duplicate.
    std::vector<int> asked(4, 0);
    for (const ReceivedRequest& request : requests)
        ++asked[request.server];
    EXPECT_EQ(asked, std::vector<int>(4, 1));
}

// Example: LiarBesideADeadServer gives answers of 3 days, none, 1 and 1, so the expected decision
// is Agreed at offset 1. TwoAgainstTwo splits 0/0 against 3 days/3 days and expects Disagreed. The
// case name becomes the test name, so it must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Servers, AgreementThread,
    ::testing::Values(
        ServersCase{"AllAgree", {5, 5, 5, 5}, AgreementKind::Agreed, 5},
        ServersCase{"LiarFirst", {3 * kDay, 0, 0, 0}, AgreementKind::Agreed, 0},
        ServersCase{"LiarLast", {-2, -2, -2, 3 * kDay}, AgreementKind::Agreed, -2},
        ServersCase{"LiarBesideADeadServer", {3 * kDay, kSilent, 1, 1}, AgreementKind::Agreed, 1},
        ServersCase{"OnlyOneReachable",
                    {kSilent, kSilent, 3 * kDay, kSilent},
                    AgreementKind::Single,
                    3 * kDay},
        ServersCase{"TwoAgainstTwo", {0, 3 * kDay, 0, 3 * kDay}, AgreementKind::Disagreed, 0},
        ServersCase{
            "NoneReachable", {kSilent, kSilent, kSilent, kSilent}, AgreementKind::NoAnswer, 0},
        // Kiss codes carry no time: those servers count as silent.
        ServersCase{"KissDenyBesideALiar", {kKissDeny, 3 * kDay, 7, 7}, AgreementKind::Agreed, 7},
        ServersCase{"KissRestrictedLeavesOne",
                    {kKissRestricted, kSilent, kSilent, 3 * kDay},
                    AgreementKind::Single,
                    3 * kDay},
        ServersCase{"KissRateEverywhere",
                    {kKissRate, kKissRate, kKissRate, kKissRate},
                    AgreementKind::NoAnswer,
                    0}),
    [](const ::testing::TestParamInfo<ServersCase>& info) { return info.param.name; });

TEST(AgreementThreadMessage, PostedToTheWindowOnceDecided)
{
    FakeSntpServer servers(4);
    servers.SetResponder(AnswerEveryRequest(2.0));
    // A message-only window created on the test thread, so the posted message lands in this
    // thread's queue where PeekMessageW can remove it.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    constexpr UINT kDecided = WM_APP + 7;
    {
        CAgreementThread thread(FourServers(servers), CLocalClock::Machine());
        thread.NotifyWhenDecided(window, kDecided);
        ASSERT_EQ(thread.Start(), S_OK);
        ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
        MSG message;
        // The message is expected to be queued already by the time Wait returns.
        EXPECT_TRUE(::PeekMessageW(&message, window, kDecided, kDecided, PM_REMOVE));
        EXPECT_EQ(thread.Decision().kind, AgreementKind::Agreed);
    }
    ::DestroyWindow(window);
}

TEST(AgreementThreadMessage, GoingAwayMidQueryEndsItWithoutAMessage)
{
    FakeSntpServer silent(4);
    SyncSettings settings = FourServers(silent);
    settings.replyTimeout = 0x7FFFFFFF; // weeks: only going away ends this query
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
    constexpr UINT kDecided = WM_APP + 7;
    {
        CAgreementThread thread(settings, CLocalClock::Machine());
        thread.NotifyWhenDecided(window, kDecided);
        ASSERT_EQ(thread.Start(), S_OK);
        // All four requests have arrived and no server answers, so the thread is still waiting
        // when the block ends and destroys it.
        ASSERT_TRUE(silent.WaitForRequests(4, 5000));
    }
    MSG message;
    // Destruction mid-query must leave no decided message in the queue.
    EXPECT_FALSE(::PeekMessageW(&message, window, kDecided, kDecided, PM_REMOVE));
    ::DestroyWindow(window);
}

} // namespace
