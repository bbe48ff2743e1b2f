// An HTTPS check asks a site that takes the connection and never answers:
// WinHTTP would wait out its timeouts, the owner's cancel must not.
#include "SilentHttpsSite.h"

#include "timesync/HttpsDateProbe.h"
#include "timesync/HttpsTimeCheck.h"
#include "timesync/LocalClock.h"

#include <gtest/gtest.h>

namespace {

// Far beyond how long a cancel may take: a request that ends before this
// was ended by the cancel, not by WinHTTP giving up.
constexpr DWORD kWinHttpTimeout = 60 * 1000;
constexpr DWORD kCancelledWithin = 10 * 1000;

TEST(HttpsCancel, NothingIsSentAfterCancel)
{
    SilentHttpsSite site;
    ASSERT_NE(site.Site().port, 0);
    CHttpsDateProbe probe(site.Site(), CLocalClock::Machine(), kWinHttpTimeout);
    probe.Cancel();
    HttpsDate answer;
    EXPECT_EQ(probe.Ask(answer), static_cast<DWORD>(ERROR_WINHTTP_OPERATION_CANCELLED));
    uint64_t counter = 0;
    EXPECT_FALSE(probe.ReadCounter(counter));
}

// The owner's cancel event, manual-reset as the sync thread's stop event or
// auto-reset, ends the whole check while its first request waits, and is
// left signalled for the owner.
TEST(HttpsCancel, CancelEventEndsTheCheckInFlight)
{
    for (const BOOL manualReset : {TRUE, FALSE}) {
        SCOPED_TRACE(manualReset ? "manual-reset" : "auto-reset");
        SilentHttpsSite site;
        ASSERT_NE(site.Site().port, 0);
        const ATL::CHandle cancel(::CreateEventW(nullptr, manualReset, FALSE, nullptr));
        const ILocalClock& clock = CLocalClock::Machine();
        CHttpsTimeCheck check({site.Site()}, clock, kWinHttpTimeout, ClockReading::Now(clock),
                              cancel);
        ASSERT_TRUE(SUCCEEDED(check.Start()));
        ASSERT_TRUE(site.WaitForGreeting());

        ::SetEvent(cancel);
        ASSERT_EQ(check.Wait(kCancelledWithin), WAIT_OBJECT_0);
        EXPECT_FALSE(check.Consensus().IsReached());
        EXPECT_EQ(::WaitForSingleObject(cancel, 0), WAIT_OBJECT_0);
    }
}

} // namespace
