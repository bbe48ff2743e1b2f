/*
 * Drives CSyncTimeThread and CSyncTimeThreadEx against a loopback FakeSntpServer with four ports,
 * a SilentHttpsSite and a SteppedClock. It checks the order and spacing of queries, how stops and
 * kiss codes end or thin them, and how a stored sample is aged into server time. Threaded tests
 * Start the thread and read the fake server's log of arrivals. The other tests call QueryServer or
 * StoreSample directly on the test thread and set the clock's counter to fix the sample's age.
 * Testable owns the clock each thread reads, and its destructor stops and joins the thread.
 */
#include "FakeSntpServer.h"
#include "SilentHttpsSite.h"
#include "SteppedClock.h"

#include "timesync/NtpSystemTime.h"
#include "timesync/SyncTimeThread.h"

#include "CalendarTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

// Short waits so that a sequence of attempts takes a second, not minutes.
constexpr DWORD kReplyTimeout = 400;
// Each gap between requests is at least one of these: the pause after an answer, or the reply
// timeout plus the pause after a silent server.
constexpr DWORD kPauseAfterSuccess = 500;
constexpr DWORD kPauseAfterFailure = 200;
// Gaps are measured where the requests arrive: a busy machine may wake the
// fake server late for one request and on time for the next.
constexpr DWORD kArrivalJitter = 50;

// Slot i of the settings gets the fake's port i, so a logged request's server index matches the
// slot the thread asked.
SyncSettings LoopbackSettings(const FakeSntpServer& servers)
{
    SyncSettings settings{};
    for (size_t i = 0; i < settings.servers.size(); ++i)
        settings.servers[i] = {L"127.0.0.1", servers.Port(i)};
    settings.replyTimeout = kReplyTimeout;
    settings.pauseAfterSuccess = kPauseAfterSuccess;
    settings.pauseAfterFailure = kPauseAfterFailure;
    return settings;
}

// For threads that are never started: nothing to ask.
SyncSettings SettingsNeverUsed()
{
    SyncSettings settings{};
    for (SyncServer& server : settings.servers)
        server = {L"127.0.0.1", 9};
    return settings;
}

// Opens the protected seams: the settings, a clock the test steps and sets,
// the stop event and the single steps.
template <class TThread> class Testable : public TThread
{
public:
    explicit Testable(const SyncSettings& settings) : TThread(settings, clock) {}
    // Stops and joins the thread before the fake servers, which the tests declare earlier, are
    // destroyed.
    ~Testable() override { this->StopAndWait(); }

    using TThread::QueryServer;
    using TThread::StoreSample;

    // Closing the stop event lets tests see what the thread does when it has no event to wait on.
    void LoseStopEvent() { this->m_stopEvent.Close(); }

    SteppedClock clock;
};

typedef Testable<CSyncTimeThread> TestSyncThread;
typedef Testable<CSyncTimeThreadEx> TestSyncThreadEx;

// Joins the two halves into one count of 100 ns units, so times can be compared and subtracted.
ULONGLONG Ticks100ns(const FILETIME& time)
{
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG Ticks100ns(const SYSTEMTIME& time)
{
    FILETIME fileTime{};
    ::SystemTimeToFileTime(&time, &fileTime);
    return Ticks100ns(fileTime);
}

// Seconds from the machine's clock to the thread's idea of the server's clock.
double ServerAheadOfClock(const CSyncTimeThread& thread)
{
    // -1e9 stands for no server time, far outside any tolerance the EXPECT_NEAR checks here use.
    SYSTEMTIME server;
    if (FAILED(thread.GetServerTimeUtc(server)))
        return -1e9;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return (double(Ticks100ns(server)) - double(Ticks100ns(now))) / 1e7;
}

std::vector<size_t> ServersAsked(const std::vector<ReceivedRequest>& requests)
{
    std::vector<size_t> servers;
    for (const ReceivedRequest& request : requests)
        servers.push_back(request.server);
    return servers;
}

TEST(SyncTimeThread, AsksTheServersInTurnAndPausesAfterEachAnswer)
{
    FakeSntpServer servers(4);
    servers.SetResponder([](const ReceivedRequest& request) {
        if (request.server == 1)
            return std::vector<ScriptedReply>(); // silent
        return std::vector<ScriptedReply>{{AnswerTo(request, 60.0)}};
    });
    TestSyncThread thread(LoopbackSettings(servers));
    ASSERT_EQ(thread.Start(), S_OK);
    // Seven requests cover a full round of four servers plus three turns of the next round.
    ASSERT_TRUE(servers.WaitForRequests(7, 10000));
    thread.Stop();
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);

    const std::vector<ReceivedRequest> requests = servers.Requests();
    const std::vector<size_t> expectedOrder = {0, 1, 2, 3, 0, 1, 2};
    std::vector<size_t> asked = ServersAsked(requests);
    // More requests may arrive before the stop takes effect, so only the first seven are compared.
    asked.resize(expectedOrder.size());
    EXPECT_EQ(asked, expectedOrder);
    for (size_t i = 1; i < expectedOrder.size(); ++i) {
        const DWORD gap = requests[i].arrivalTick - requests[i - 1].arrivalTick;
        // After silent server 1, the thread waits out the reply timeout and then the failure
        // pause, 400 + 200 = 600 ms; after an answer, it pauses 500 ms.
        const DWORD least =
            expectedOrder[i - 1] == 1 ? kReplyTimeout + kPauseAfterFailure : kPauseAfterSuccess;
        // With the jitter, a gap measured at 560 ms still meets the 600 ms bound: 560 + 50 = 610.
        EXPECT_GE(gap + kArrivalJitter, least) << "before attempt " << i;
        std::printf("attempt %zu (server %zu) %lu ms after the one before\n", i, expectedOrder[i],
                    gap);
    }
    // Servers 0, 2 and 3 answered 60 s ahead, so the stored sample tells that offset.
    EXPECT_NEAR(ServerAheadOfClock(thread), 60.0, 1.0);
}

// A whole silent round sends the thread to the HTTPS sites; a stop while
// one of them holds the request unanswered ends the thread at once.
TEST(SyncTimeThread, StopEndsTheSitesCheckInFlight)
{
    FakeSntpServer silent(4);
    SilentHttpsSite site;
    ASSERT_NE(site.Site().port, 0);
    SyncSettings settings = LoopbackSettings(silent);
    settings.httpsSites = {site.Site()};
    TestSyncThread thread(settings);
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_TRUE(site.WaitForGreeting());
    thread.Stop();
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    // Exactly one silent round reached the SNTP servers: the stop came while the site held the
    // request, and no second round began.
    EXPECT_EQ(silent.Requests().size(), 4u);
}

TEST(SyncTimeThread, NoServerTimeBeforeTheFirstAnswer)
{
    FakeSntpServer silent(4);
    TestSyncThread thread(LoopbackSettings(silent));
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_TRUE(silent.WaitForRequests(1, 5000));

    SYSTEMTIME utc{};
    // Before any answer all three accessors fail, and the text accessor also clears its output.
    EXPECT_EQ(thread.GetServerTimeUtc(utc), E_FAIL);
    EXPECT_EQ(thread.GetServerTimeLocal(utc), E_FAIL);
    std::wstring text = L"stale";
    EXPECT_EQ(thread.GetServerTimeText(text), E_FAIL);
    EXPECT_TRUE(text.empty());
}

TEST(SyncTimeThread, StartWhileRunningIsRefused)
{
    FakeSntpServer silent(4);
    TestSyncThread thread(LoopbackSettings(silent));
    ASSERT_EQ(thread.Start(), S_OK);
    const HANDLE running = thread.GetThreadHandle();
    // A second Start while the thread runs returns this code and leaves the running thread's
    // handle in place.
    EXPECT_EQ(thread.Start(), static_cast<HRESULT>(0x800704DF));
    EXPECT_EQ(thread.GetThreadHandle(), running);
    EXPECT_FALSE(thread.IsFinished());

    thread.Stop();
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    const size_t asked = silent.Requests().size();
    // After a stop and join, the same object can be started again, and the new thread polls once
    // more.
    ASSERT_EQ(thread.Start(), S_OK);
    EXPECT_TRUE(silent.WaitForRequests(asked + 1, 5000)) << "the new thread did not poll";
}

TEST(SyncTimeThread, StopCancelsTheQueryInFlight)
{
    FakeSntpServer silent(4);
    SyncSettings settings = LoopbackSettings(silent);
    // With a minute-long reply timeout, ending within the 1 s Wait shows that the stop broke off
    // the wait for the reply.
    settings.replyTimeout = 60000;
    TestSyncThread thread(settings);
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_TRUE(silent.WaitForRequests(1, 5000));
    const DWORD stopped = ::GetTickCount();
    thread.Stop();
    EXPECT_EQ(thread.Wait(1000), WAIT_OBJECT_0);
    std::printf("ended %lu ms after the stop\n", ::GetTickCount() - stopped);
    // The first request was still unanswered, so no second server was asked.
    EXPECT_EQ(silent.Requests().size(), 1u);
}

TEST(SyncTimeThread, WithoutStopEventEndsBeforeAnyQuery)
{
    FakeSntpServer servers(4);
    servers.SetResponder(AnswerEveryRequest());
    TestSyncThread thread(LoopbackSettings(servers));
    // With its stop event closed before Start, the thread is expected to end without sending
    // anything.
    thread.LoseStopEvent();
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    ::Sleep(100);
    // The 100 ms sleep gives any stray request time to reach the fake before the log is checked.
    EXPECT_TRUE(servers.Requests().empty());
}

TEST(SyncTimeThread, RejectedAnswerStoresNoSample)
{
    FakeSntpServer server(4);
    TestSyncThread thread(LoopbackSettings(server));
    server.SetResponder([](const ReceivedRequest& request) {
        Datagram kissOfDeath = AnswerTo(request, 86400.0);
        // Stratum 0 marks the reply as a kiss, so the day-ahead time it carries must not be kept.
        kissOfDeath[1] = 0;
        return std::vector<ScriptedReply>{{kissOfDeath}};
    });
    EXPECT_EQ(thread.QueryServer(0), E_FAIL);
    SYSTEMTIME utc;
    EXPECT_EQ(thread.GetServerTimeUtc(utc), E_FAIL);

    server.SetResponder(AnswerEveryRequest(-86400.0));
    EXPECT_EQ(thread.QueryServer(4), S_OK); // attempt 4 is server 0 again
    EXPECT_NEAR(ServerAheadOfClock(thread), -86400.0, 1.0);
}

TEST(SyncTimeThread, ClockStepsDuringAndAfterTheQueryMoveNoSample)
{
    FakeSntpServer server(4);
    TestSyncThread thread(LoopbackSettings(server));
    // The responder runs while the thread waits for the reply, so the hour step falls inside the
    // query and the later day step after it. The test expects neither step to shift the offset;
    // ServerAheadOfClock reads the machine's clock, not the stepped one.
    server.SetResponder([&](const ReceivedRequest& request) {
        thread.clock.Step(3600.0); // the time service restarting, say
        return std::vector<ScriptedReply>{{AnswerTo(request, 100.0), 150}};
    });
    ASSERT_EQ(thread.QueryServer(0), S_OK);
    thread.clock.Step(-86400.0); // the program setting the clock, say
    // The reply waits 150 ms after the server read its clock: 0.075 s less.
    EXPECT_NEAR(ServerAheadOfClock(thread), 99.925, 0.05);
}

struct KissCase
{
    const char* code;
    bool askedAgainAfter64s;
};

class SyncTimeThreadKiss : public ::testing::TestWithParam<KissCase>
{};

// Server 1 answers with a kiss code, the others with the time: server 1 is
// left out, and the others keep their turns.
TEST_P(SyncTimeThreadKiss, KissCodeTakesTheServerOutOfTheRotation)
{
    const KissCase& c = GetParam();
    FakeSntpServer servers(4);
    // Bytes 12 to 15 of an NTP reply hold the reference identifier, which carries the kiss code
    // when the stratum is 0.
    servers.SetResponder([&](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request, 30.0);
        if (request.server == 1) {
            reply[1] = 0;
            std::copy_n(c.code, 4, reply.begin() + 12);
        }
        return std::vector<ScriptedReply>{{reply}};
    });
    SyncSettings settings = LoopbackSettings(servers);
    // Short pauses let ten requests arrive well within the 10 s wait.
    settings.pauseAfterSuccess = 50;
    settings.pauseAfterFailure = 50;
    TestSyncThread thread(settings);
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_TRUE(servers.WaitForRequests(10, 10000));
    const std::vector<size_t> firstRound = ServersAsked(servers.Requests());
    EXPECT_EQ(std::count(firstRound.begin(), firstRound.end(), 1u), 1) << c.code;
    // After its single kiss, server 1's turns are skipped: 0, 1, 2, 3, then 0, 2, 3 repeating.
    const std::vector<size_t> expectedStart = {0, 1, 2, 3, 0, 2, 3, 0, 2, 3};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), firstRound.begin()));

    // 64 s later by the counter.
    thread.clock.advance = 65 * 10000000ull;
    // The counter was moved 65 s on, past the 64 s the case name refers to; six more requests give
    // server 1 room to come round again if it is back in the rotation.
    const size_t asked = servers.Requests().size();
    ASSERT_TRUE(servers.WaitForRequests(asked + 6, 10000));
    thread.Stop();
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    const std::vector<size_t> all = ServersAsked(servers.Requests());
    // Only requests after the advance count: DENY and RSTR keep server 1 out, while RATE lets it
    // back in.
    EXPECT_EQ(std::count(all.begin() + asked, all.end(), 1u) > 0, c.askedAgainAfter64s) << c.code;
    EXPECT_NEAR(ServerAheadOfClock(thread), 30.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Codes, SyncTimeThreadKiss,
                         ::testing::Values(KissCase{"DENY", false}, KissCase{"RSTR", false},
                                           KissCase{"RATE", true}),
                         [](const ::testing::TestParamInfo<KissCase>& info) {
                             return std::string(info.param.code);
                         });

TEST(SyncTimeThread, ServersThatAllRefuseAreNotAskedAgain)
{
    FakeSntpServer servers(4);
    servers.SetResponder([](const ReceivedRequest& request) {
        Datagram reply = AnswerTo(request);
        reply[1] = 0;
        std::copy_n("DENY", 4, reply.begin() + 12);
        return std::vector<ScriptedReply>{{reply}};
    });
    TestSyncThread thread(LoopbackSettings(servers));
    ASSERT_EQ(thread.Start(), S_OK);
    // After all four servers refused, three failure pauses pass without a fifth request.
    ASSERT_TRUE(servers.WaitForRequests(4, 10000));
    ::Sleep(3 * kPauseAfterFailure);
    thread.Stop();
    // The thread still answers the stop event: it pauses between turns.
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    EXPECT_EQ(servers.Requests().size(), 4u);
}

TEST(SyncTimeThread, StoredSamplePostsTheMessageToTheGivenWindow)
{
    FakeSntpServer servers(4);
    servers.SetResponder(AnswerEveryRequest(10.0));
    // A message-only window receives posted messages without being shown. QueryServer runs on this
    // thread, which created the window, so the post lands in this thread's queue, where
    // PeekMessageW finds it.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    constexpr UINT kStored = WM_APP + 3;
    TestSyncThread thread(LoopbackSettings(servers));
    MSG message;

    thread.NotifyOnSample(window, kStored);
    ASSERT_EQ(thread.QueryServer(0), S_OK);
    EXPECT_TRUE(::PeekMessageW(&message, window, kStored, kStored, PM_REMOVE));

    // A null window turns the notice off, so the second stored sample posts nothing.
    thread.NotifyOnSample(nullptr, 0);
    ASSERT_EQ(thread.QueryServer(1), S_OK);
    EXPECT_FALSE(::PeekMessageW(&message, window, kStored, kStored, PM_REMOVE));
    ::DestroyWindow(window);
}

struct Extrapolation
{
    const char* name;
    SYSTEMTIME sample;
    DWORD elapsed;
    SYSTEMTIME expected;
};

class SyncTimeThreadExtrapolation : public ::testing::TestWithParam<Extrapolation>
{};

TEST_P(SyncTimeThreadExtrapolation, SamplePlusElapsedTicks)
{
    const Extrapolation& c = GetParam();
    TestSyncThread thread(SettingsNeverUsed());
    // A nonzero counter freezes the clock's counter at this value, in 100 ns units.
    thread.clock.counter = 10000000000ull;
    thread.StoreSample(NtpTimeFromSystemTime(c.sample), thread.clock.counter);
    // Milliseconds times 10000 gives counter units: 1500 ms moves the Noon sample from
    // 12:00:00.000 to 12:00:01.500.
    thread.clock.counter += c.elapsed * 10000ull;
    thread.clock.Step(-7200.0); // the wall clock plays no part

    SYSTEMTIME utc{};
    ASSERT_EQ(thread.GetServerTimeUtc(utc), S_OK);
    // Comparing the 100 ns counts also catches any difference below a millisecond.
    EXPECT_EQ(Ticks100ns(utc), Ticks100ns(c.expected));
    EXPECT_EQ(utc.wYear, c.expected.wYear);
    EXPECT_EQ(utc.wMilliseconds, c.expected.wMilliseconds);

    // The same instant in local time.
    FILETIME utcTime, localTime;
    ::SystemTimeToFileTime(&c.expected, &utcTime);
    ::FileTimeToLocalFileTime(&utcTime, &localTime);
    SYSTEMTIME local{};
    ASSERT_EQ(thread.GetServerTimeLocal(local), S_OK);
    // The local result must equal the UTC instant converted by the system's own rules.
    EXPECT_EQ(Ticks100ns(local), Ticks100ns(localTime));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncTimeThreadExtrapolation,
    ::testing::Values(Extrapolation{"Noon", Utc(2024, 6, 1, 12, 0, 0, 0), 1500,
                                    Utc(2024, 6, 1, 12, 0, 1, 500)},
                      Extrapolation{"NewYear", Utc(2023, 12, 31, 23, 59, 59, 500), 600,
                                    Utc(2024, 1, 1, 0, 0, 0, 100)},
                      Extrapolation{"SameTick", Utc(2024, 2, 29, 8, 30, 15, 999), 0,
                                    Utc(2024, 2, 29, 8, 30, 15, 999)}),
    [](const ::testing::TestParamInfo<Extrapolation>& info) { return info.param.name; });

TEST(SyncTimeThread, TextIsLocalTimeInTheFixedFormat)
{
    TestSyncThread thread(SettingsNeverUsed());
    // The counter equals the sample's counter, so the sample is read at age zero.
    thread.clock.counter = 5000;
    thread.StoreSample(NtpTimeFromSystemTime(Utc(2031, 7, 9, 6, 5, 4, 987)), 5000);
    SYSTEMTIME local{};
    ASSERT_EQ(thread.GetServerTimeLocal(local), S_OK);
    std::wstring text;
    ASSERT_EQ(thread.GetServerTimeText(text), S_OK);

    // "YYYY年MM月DD日 hh:mm:ss", no milliseconds.
    ASSERT_EQ(text.size(), 20u) << "text: " << ::testing::PrintToString(text);
    // Position 4 holds the year sign, 7 the month sign, and 10 the day sign followed by a space:
    // 4+1+2+1+2+1+1+2+1+2+1+2 = 20 characters.
    EXPECT_EQ(text[4], L'\u5E74');
    EXPECT_EQ(text[7], L'\u6708');
    EXPECT_EQ(text.substr(10, 2), L"\u65E5 ");
    EXPECT_EQ(text[14], L':');
    EXPECT_EQ(text[17], L':');
    const struct
    {
        size_t position, length;
        WORD value;
    } fields[] = {{0, 4, local.wYear},  {5, 2, local.wMonth},   {8, 2, local.wDay},
                  {12, 2, local.wHour}, {15, 2, local.wMinute}, {18, 2, local.wSecond}};
    for (const auto& field : fields)
        EXPECT_EQ(std::stoi(text.substr(field.position, field.length)), field.value)
            << "at " << field.position;
    // The 987 ms are cut off rather than rounded, so the seconds stay 4 and do not become 5.
    EXPECT_EQ(local.wSecond, 4);
}

TEST(SyncTimeThread, CounterPastTheOld32BitTickWrap)
{
    // 49.7 days of milliseconds and more: the sample ages on regardless.
    TestSyncThread thread(SettingsNeverUsed());
    // 0xFFFFF000 ms sits 4096 ms below the point where a 32-bit millisecond count wraps; 0x2000 =
    // 8192 ms later lies past that point.
    const uint64_t sampled = 0xFFFFF000ull * 10000;
    thread.clock.counter = sampled;
    thread.StoreSample(NtpTimeFromSystemTime(Utc(2024, 6, 1, 12, 0, 0, 0)), sampled);
    thread.clock.counter = sampled + 0x2000ull * 10000;
    SYSTEMTIME utc;
    ASSERT_EQ(thread.GetServerTimeUtc(utc), S_OK);
    // 8192 ms after noon is 12:00:08.192.
    EXPECT_EQ(Ticks100ns(utc), Ticks100ns(Utc(2024, 6, 1, 12, 0, 8, 192)));
}

// What happens to a sample taken at 12:00:00 UTC, and whether it still tells
// the server's time afterwards.
struct SampleLife
{
    const char* name;
    void (*after)(TestSyncThread& thread);
    bool usable;
};

class SyncTimeThreadSampleLife : public ::testing::TestWithParam<SampleLife>
{};

TEST_P(SyncTimeThreadSampleLife, AStaleSampleIsGivenUp)
{
    TestSyncThread thread(SettingsNeverUsed());
    // Every case starts from a fresh sample at age zero, and its after function then ages the
    // sample or makes the clocks diverge.
    thread.clock.counter = 10000000000ull;
    thread.StoreSample(NtpTimeFromSystemTime(Utc(2024, 6, 1, 12, 0, 0, 0)), thread.clock.counter);
    GetParam().after(thread);

    SYSTEMTIME utc{};
    std::wstring text;
    if (GetParam().usable) {
        EXPECT_EQ(thread.GetServerTimeUtc(utc), S_OK);
        EXPECT_EQ(thread.GetServerTimeText(text), S_OK);
        return;
    }
    // An unusable sample fails like no sample at all and leaves the text empty.
    EXPECT_EQ(thread.GetServerTimeUtc(utc), E_FAIL);
    EXPECT_EQ(thread.GetServerTimeText(text), E_FAIL);
    EXPECT_TRUE(text.empty());
    // A new answer ends it.
    thread.StoreSample(NtpTimeFromSystemTime(Utc(2024, 6, 1, 20, 0, 0, 0)), thread.clock.counter);
    EXPECT_EQ(thread.GetServerTimeUtc(utc), S_OK);
    EXPECT_EQ(utc.wHour, 20);
}

// One second in 100 ns counter units; the rows use it to age the sample to exactly 600 s and to
// one second past that.
constexpr uint64_t kCounterPerSecond = 10000000;

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncTimeThreadSampleLife,
    ::testing::Values(
        SampleLife{"TenMinutesOld",
                   [](TestSyncThread& t) { t.clock.counter += 600 * kCounterPerSecond; }, true},
        SampleLife{"OlderThanTenMinutes",
                   [](TestSyncThread& t) { t.clock.counter += 601 * kCounterPerSecond; }, false},
        // The counter stopped while the machine slept for 8 hours.
        SampleLife{"EightHoursAsleep",
                   [](TestSyncThread& t) { t.clock.SleepWithCounterStopped(8 * 3600.0); }, false},
        SampleLife{"CounterASecondBehind", [](TestSyncThread& t) { t.clock.tickAdvance += 1000; },
                   true},
        SampleLife{"CounterMoreThanASecondBehind",
                   [](TestSyncThread& t) { t.clock.tickAdvance += 1100; }, false},
        SampleLife{"CounterMoreThanASecondAhead",
                   [](TestSyncThread& t) {
                       // The counter moves 30 s on but the ticks only 30 − 29 = 1 s, so the
                       // counter runs 29 s ahead of the tick count, far beyond the one second the
                       // other rows allow.
                       t.clock.counter += 30 * kCounterPerSecond;
                       // Unsigned wrap makes adding 0 − 29000 the same as taking 29000 ms away.
                       t.clock.tickAdvance = 0 - 29000ull;
                   },
                   false},
        SampleLife{"Forgotten", [](TestSyncThread& t) { t.ForgetSample(); }, false}),
    [](const ::testing::TestParamInfo<SampleLife>& info) { return info.param.name; });

TEST(SyncTimeThread, AskNowEndsThePauseAfterAnAnswer)
{
    FakeSntpServer servers(4);
    servers.SetResponder(AnswerEveryRequest(5.0));
    SyncSettings settings = LoopbackSettings(servers);
    // With a minute's pause after an answer, any second request during the test comes from AskNow.
    settings.pauseAfterSuccess = 60000;
    TestSyncThread thread(settings);
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_TRUE(servers.WaitForRequests(1, 5000));
    ::Sleep(300);
    // 300 ms after the first answer, the thread is still pausing with one request logged.
    EXPECT_EQ(servers.Requests().size(), 1u);
    const DWORD asked = ::GetTickCount();
    thread.AskNow();
    ASSERT_TRUE(servers.WaitForRequests(2, 5000));
    std::printf("asked again after %lu ms\n", ::GetTickCount() - asked);
    // The next turn goes to server 1 and must arrive within a second of AskNow.
    EXPECT_EQ(servers.Requests()[1].server, 1u);
    EXPECT_LT(servers.Requests()[1].arrivalTick - asked, 1000u);
}

// The server's time in local time with the rules of its own date: run with
// TZ=Europe/Berlin (summer time from the last Sunday of March to the last of
// October), whatever today's date.
TEST(SyncTimeThreadZone, LocalTimeFollowsTheRulesOfTheSampleDate)
{
    // Berlin is UTC+2 in July and UTC+1 in January; a July date in 2040 checks that the rules of
    // the sample's own date are applied.
    const struct
    {
        SYSTEMTIME utc;
        WORD localHour;
    } cases[] = {
        {Utc(2024, 7, 15, 12, 0, 0, 0), 14},
        {Utc(2025, 1, 15, 12, 0, 0, 0), 13},
        {Utc(2040, 7, 15, 12, 0, 0, 0), 14},
    };
    for (const auto& c : cases) {
        TestSyncThread thread(SettingsNeverUsed());
        thread.clock.counter = 5000;
        thread.StoreSample(NtpTimeFromSystemTime(c.utc), 5000);
        SYSTEMTIME local{};
        ASSERT_EQ(thread.GetServerTimeLocal(local), S_OK);
        EXPECT_EQ(local.wHour, c.localHour) << c.utc.wYear << "-" << c.utc.wMonth;
        FILETIME localFileTime{};
        // CSyncTimeThreadEx must report the same local hour, as a FILETIME.
        TestSyncThreadEx boot(SettingsNeverUsed());
        boot.clock.counter = 5000;
        boot.StoreSample(NtpTimeFromSystemTime(c.utc), 5000);
        ASSERT_EQ(boot.GetServerTimeLocalFileTime(localFileTime), S_OK);
        SYSTEMTIME fromFileTime{};
        ::FileTimeToSystemTime(&localFileTime, &fromFileTime);
        EXPECT_EQ(fromFileTime.wHour, c.localHour);
    }
}

TEST(SyncTimeThreadEx, SevenAttemptsBackToBackThenEveryPause)
{
    FakeSntpServer silent(4);
    TestSyncThreadEx thread(LoopbackSettings(silent));
    ASSERT_EQ(thread.Start(), S_OK);
    // Ten requests cover the seven back-to-back attempts and three more after them.
    ASSERT_TRUE(silent.WaitForRequests(10, 20000));
    thread.Stop();
    ASSERT_EQ(thread.Wait(5000), WAIT_OBJECT_0);
    EXPECT_FALSE(thread.Succeeded());

    const std::vector<ReceivedRequest> requests = silent.Requests();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(requests[i].server, i % 4) << "attempt " << i;
    for (size_t i = 1; i < 10; ++i) {
        const DWORD gap = requests[i].arrivalTick - requests[i - 1].arrivalTick;
        // Attempts 1 to 6 follow each other after only the 400 ms reply timeout; from attempt 7
        // on, each also waits the 200 ms failure pause, 600 ms in all.
        const DWORD least = kReplyTimeout + (i < 7 ? 0 : kPauseAfterFailure);
        EXPECT_GE(gap + kArrivalJitter, least) << "before attempt " << i;
        std::printf("attempt %zu %lu ms after the one before\n", i, gap);
    }
}

TEST(SyncTimeThreadEx, WithoutStopEventMakesOnlyTheSevenBackToBackAttempts)
{
    FakeSntpServer silent(4);
    TestSyncThreadEx thread(LoopbackSettings(silent));
    thread.LoseStopEvent();
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_EQ(thread.Wait(20000), WAIT_OBJECT_0);
    // Without a stop event to wait on, the thread ends after the seven back-to-back attempts.
    EXPECT_EQ(silent.Requests().size(), 7u);
    EXPECT_FALSE(thread.Succeeded());
}

TEST(SyncTimeThreadEx, EndsWithTheFirstAnswer)
{
    FakeSntpServer servers(4);
    servers.SetResponder([](const ReceivedRequest& request) {
        if (request.server == 0)
            return std::vector<ScriptedReply>();
        return std::vector<ScriptedReply>{{AnswerTo(request, 3 * 86400.0)}};
    });
    TestSyncThreadEx thread(LoopbackSettings(servers));
    FILETIME unused;
    // Before the thread runs, there is no sample to report.
    EXPECT_EQ(thread.GetServerTimeLocalFileTime(unused), E_FAIL);

    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_EQ(thread.Wait(10000), WAIT_OBJECT_0);
    EXPECT_TRUE(thread.Succeeded());
    // Silent server 0 and answering server 1 are the only two asked, because the first answer ends
    // the thread.
    EXPECT_EQ(ServersAsked(servers.Requests()), (std::vector<size_t>{0, 1}));

    FILETIME serverLocal, now, nowLocal;
    ASSERT_EQ(thread.GetServerTimeLocalFileTime(serverLocal), S_OK);
    ::GetSystemTimeAsFileTime(&now);
    ::FileTimeToLocalFileTime(&now, &nowLocal);
    // Both times are local, so the difference is the server's 3-day lead in seconds.
    const double ahead = (double(Ticks100ns(serverLocal)) - double(Ticks100ns(nowLocal))) / 1e7;
    EXPECT_NEAR(ahead, 3 * 86400.0, 1.0);
}

} // namespace
