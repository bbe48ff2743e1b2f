// Measurements of a real NTP server (chronyd with a shifted clock) next to
// ntpdig's. Run through tests/support/with-chronyd.sh, which starts the server
// in a private network namespace and hands over ntpdig's offset; without it
// there is no server to ask and the tests are skipped.
#include <winsock2.h>

#include "timesync/AgreementThread.h"
#include "timesync/SntpClient.h"
#include "timesync/SyncTimeThread.h"
#include "timesync/TimeServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Both read the precise system time; ntpdig hands over the best of several
// measurements taken a moment earlier.
constexpr double kAgreement = 0.003;
// Enough for any single query on a busy machine, where the threads make theirs.
constexpr double kSingleQuery = 0.05;

class ChronydComparison : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* offset = std::getenv("TIMESYNC_NTPDIG_OFFSET");
        if (offset == nullptr || *offset == '\0')
            GTEST_SKIP() << "no private NTP server: run these tests through "
                            "tests/support/with-chronyd.sh (needs root)";
        ntpdigOffset = std::atof(offset);
        const char* error = std::getenv("TIMESYNC_NTPDIG_ERROR");
        ntpdigError = error != nullptr ? std::atof(error) : 0.0;
        const char* each = std::getenv("TIMESYNC_NTPDIG_OFFSETS");
        std::istringstream offsets(each != nullptr ? each : "");
        for (double value = 0; offsets >> value;)
            ntpdigOffsets.push_back(value);
    }

    // Server i of the table: its own server, or the one of them all.
    double NtpdigOffsetOf(size_t server) const
    {
        return server < ntpdigOffsets.size() ? ntpdigOffsets[server] : ntpdigOffset;
    }

    double ntpdigOffset = 0.0;
    double ntpdigError = 0.0;
    std::vector<double> ntpdigOffsets; // one per server with a clock of its own
};

double SecondsBetween(const FILETIME& later, const FILETIME& earlier)
{
    const auto value = [](const FILETIME& t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (value(later) - value(earlier)) / 1e7;
}

// Like any NTP client, trust the exchange with the shortest round trip most:
// the true offset lies within half the round trip of what it measured.
TEST_F(ChronydComparison, OffsetAgreesWithNtpdig)
{
    SntpResult best;
    best.roundTripDelay = 1e9;
    for (int i = 0; i < 8; ++i) {
        SntpResult result;
        ASSERT_TRUE(CSntpClient().Query(L"127.0.0.1", result, kSntpPort))
            << "error " << ::GetLastError();
        std::printf("offset %+.6f s, delay %+.6f s, stratum %d, leap %d\n", result.clockOffset,
                    result.roundTripDelay, result.stratum, result.leapIndicator);
        EXPECT_GE(result.roundTripDelay, 0.0);
        EXPECT_EQ(result.stratum, 1);
        EXPECT_EQ(result.leapIndicator, 0);
        if (result.roundTripDelay < best.roundTripDelay)
            best = result;
    }
    std::printf("best: offset %+.6f s; ntpdig %+.6f +/- %.6f s; difference %+.6f s\n",
                best.clockOffset, ntpdigOffset, ntpdigError, best.clockOffset - ntpdigOffset);
    EXPECT_NEAR(best.clockOffset, ntpdigOffset,
                kAgreement + std::max(best.roundTripDelay, 0.0) / 2.0);
}

TEST_F(ChronydComparison, EveryServerOfTheTableIsAskedByName)
{
    for (size_t i = 0; i < kTimeServerCount; ++i) {
        SntpResult result;
        EXPECT_TRUE(CSntpClient().Query(kTimeServers[i], result, kSntpPort))
            << "error " << ::GetLastError() << " for " << ::testing::PrintToString(kTimeServers[i]);
        EXPECT_NEAR(result.clockOffset, NtpdigOffsetOf(i), kSingleQuery);
    }
}

TEST_F(ChronydComparison, NameNobodyKnowsFails)
{
    SntpResult result;
    EXPECT_FALSE(CSntpClient().Query(L"no-such-host.invalid", result, kSntpPort));
    const DWORD error = ::GetLastError();
    EXPECT_TRUE(error == WSAHOST_NOT_FOUND || error == WSATRY_AGAIN || error == WSANO_DATA)
        << error;
}

// The four servers with clocks of their own (a list of shifts): the program's
// query of all four decides as the same rule decides on ntpdig's offsets.
TEST_F(ChronydComparison, AgreementOfTheFourServersAsNtpdigSeesThem)
{
    if (ntpdigOffsets.size() < kTimeServerCount)
        GTEST_SKIP() << "one server for all four names";
    const AgreementDecision expected = DecideOffset(ntpdigOffsets);

    CAgreementThread thread(SyncSettings::Internet(), CLocalClock::Machine());
    ASSERT_EQ(thread.Start(), S_OK);
    ASSERT_EQ(thread.Wait(INFINITE), WAIT_OBJECT_0);
    std::printf("decision %d offset %+.6f s from %zu answers; ntpdig's %d %+.6f s\n",
                static_cast<int>(thread.Decision().kind), thread.Decision().offset,
                thread.Decision().groupSize, static_cast<int>(expected.kind), expected.offset);
    EXPECT_EQ(thread.Decision().kind, expected.kind);
    EXPECT_NEAR(thread.Decision().offset, expected.offset, kSingleQuery);
}

// The program's own threads, with the server table and port 123.
TEST_F(ChronydComparison, ProgramsSyncThreadsCarryTheServerTime)
{
    CSyncTimeThreadEx oneShot;
    ASSERT_EQ(oneShot.Start(), S_OK);
    ASSERT_EQ(oneShot.Wait(INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(oneShot.Succeeded());
    FILETIME serverLocal, now, nowLocal;
    ASSERT_EQ(oneShot.GetServerTimeLocalFileTime(serverLocal), S_OK);
    ::GetSystemTimeAsFileTime(&now);
    ::FileTimeToLocalFileTime(&now, &nowLocal);
    EXPECT_NEAR(SecondsBetween(serverLocal, nowLocal), ntpdigOffset, kSingleQuery);

    CSyncTimeThread polling;
    ASSERT_EQ(polling.Start(), S_OK);
    SYSTEMTIME serverUtc;
    HRESULT hr = E_FAIL;
    for (int i = 0; i < 100 && FAILED(hr); ++i) {
        ::Sleep(100);
        hr = polling.GetServerTimeUtc(serverUtc);
    }
    ASSERT_EQ(hr, S_OK);
    FILETIME server;
    ::SystemTimeToFileTime(&serverUtc, &server);
    ::GetSystemTimeAsFileTime(&now);
    EXPECT_NEAR(SecondsBetween(server, now), ntpdigOffset, kSingleQuery);
}

} // namespace
