// An HTTPS check asks a site that takes the connection and never answers:
// WinHTTP would wait out its timeouts, the owner's cancel must not.
#include <winsock2.h>

#include "timesync/HttpsDateProbe.h"
#include "timesync/HttpsTimeCheck.h"
#include "timesync/LocalClock.h"

#include <gtest/gtest.h>

namespace {

// Far beyond how long a cancel may take: a request that ends before this
// was ended by the cancel, not by WinHTTP giving up.
constexpr DWORD kWinHttpTimeout = 60 * 1000;
constexpr DWORD kCancelledWithin = 10 * 1000;

// A loopback site that takes a connection, reads the client's first bytes
// and never answers them.
class SilentSite
{
public:
    SilentSite() : m_listener(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(m_listener, 1) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentSite()
    {
        if (m_client != INVALID_SOCKET)
            ::closesocket(m_client);
        ::closesocket(m_listener);
    }
    SilentSite(const SilentSite&) = delete;
    SilentSite& operator=(const SilentSite&) = delete;

    HttpsSite Site() const { return {L"127.0.0.1", m_port}; }

    // Blocks until a client is connected and has sent its greeting: from
    // then on its request waits on this site.
    bool WaitForGreeting()
    {
        m_client = ::accept(m_listener, nullptr, nullptr);
        char hello[16];
        return m_client != INVALID_SOCKET && ::recv(m_client, hello, sizeof(hello), 0) > 0;
    }

private:
    SOCKET m_listener;
    SOCKET m_client = INVALID_SOCKET;
    INTERNET_PORT m_port = 0;
};

TEST(HttpsCancel, NothingIsSentAfterCancel)
{
    SilentSite site;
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
        SilentSite site;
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
