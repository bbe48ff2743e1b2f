// Measurements of a real NTP server (chronyd with a shifted clock) next to
// ntpdig's. Run through tests/support/with-chronyd.sh, which starts the server
// in a private network namespace and hands over ntpdig's offset; without it
// there is no server to ask and the tests are skipped.
#include <winsock2.h>

#include "timesync/SntpClient.h"
#include "timesync/SyncTimeThread.h"
#include "timesync/TimeServers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Our timestamps come from a millisecond clock, and under Wine the wake-up
// after select adds its own delay; ntpdig reads a finer clock.
constexpr double kAgreement = 0.005;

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
    }

    double ntpdigOffset = 0.0;
};

double SecondsBetween(const FILETIME& later, const FILETIME& earlier)
{
    const auto value = [](const FILETIME& t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (value(later) - value(earlier)) / 1e7;
}

TEST_F(ChronydComparison, OffsetAgreesWithNtpdig)
{
    for (int i = 0; i < 3; ++i) {
        SntpResult result;
        ASSERT_TRUE(CSntpClient().Query(L"127.0.0.1", result, kSntpPort))
            << "error " << ::GetLastError();
        std::printf("offset %+.6f s (ntpdig %+.6f s), delay %.6f s, stratum %d, leap %d\n",
                    result.clockOffset, ntpdigOffset, result.roundTripDelay, result.stratum,
                    result.leapIndicator);
        EXPECT_NEAR(result.clockOffset, ntpdigOffset, kAgreement);
        EXPECT_EQ(result.stratum, 1);
        EXPECT_EQ(result.leapIndicator, 0);
        EXPECT_LT(result.roundTripDelay, 0.1);
    }
}

TEST_F(ChronydComparison, EveryServerOfTheTableIsAskedByName)
{
    for (const wchar_t* host : kTimeServers) {
        SntpResult result;
        EXPECT_TRUE(CSntpClient().Query(host, result, kSntpPort))
            << "error " << ::GetLastError() << " for " << ::testing::PrintToString(host);
        EXPECT_NEAR(result.clockOffset, ntpdigOffset, kAgreement);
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
    EXPECT_NEAR(SecondsBetween(serverLocal, nowLocal), ntpdigOffset, 0.02);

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
    EXPECT_NEAR(SecondsBetween(server, now), ntpdigOffset, 0.02);
}

} // namespace
