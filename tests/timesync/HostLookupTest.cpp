// Sockets first: the look-up needs them before windows.h.
#include <winsock2.h>

#include "timesync/HostLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Look-ups that answer as the test says; one of them hangs until let go.
HANDLE g_letGo = nullptr;
std::atomic<int> g_lookUps{0};

hostent* WSAAPI HangingLookUp(const char*)
{
    ++g_lookUps;
    ::WaitForSingleObject(g_letGo, INFINITE);
    ::WSASetLastError(WSAHOST_NOT_FOUND);
    return nullptr;
}

hostent* WSAAPI FailingLookUp(const char*)
{
    ++g_lookUps;
    ::WSASetLastError(WSATRY_AGAIN);
    return nullptr;
}

hostent* WSAAPI LoopbackLookUp(const char*)
{
    ++g_lookUps;
    static char address[4] = {127, 0, 0, 9};
    static char* addresses[] = {address, nullptr};
    static hostent entry = {const_cast<char*>("server"), nullptr, AF_INET, 4, addresses};
    return &entry;
}

class HostLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_lookUps = 0;
        g_letGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_cancel = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override
    {
        ::SetEvent(g_letGo);
        // The abandoned look-up ends by itself once let go.
        ::Sleep(100);
        ::CloseHandle(m_cancel);
        ::CloseHandle(g_letGo);
    }

    HANDLE m_cancel = nullptr;
};

TEST_F(HostLookup, ACancelEndsTheWaitForALookUpThatHangs)
{
    std::thread canceller([&] {
        ::Sleep(200);
        ::SetEvent(m_cancel);
    });
    const DWORD started = ::GetTickCount();
    in_addr address{};
    EXPECT_FALSE(LookUpIPv4("ntp.example", address, m_cancel, &HangingLookUp));
    EXPECT_EQ(::WSAGetLastError(), WSAEINTR);
    const DWORD waited = ::GetTickCount() - started;
    std::printf("cancelled after %lu ms\n", waited);
    EXPECT_LT(waited, 1000u);
    EXPECT_EQ(g_lookUps, 1);
    canceller.join();
}

TEST_F(HostLookup, AnswersAndFailuresOfTheLookUpPassThrough)
{
    in_addr address{};
    ASSERT_TRUE(LookUpIPv4("ntp.example", address, m_cancel, &LoopbackLookUp));
    EXPECT_EQ(address.s_addr, ::inet_addr("127.0.0.9"));
    ASSERT_TRUE(LookUpIPv4("ntp.example", address, nullptr, &LoopbackLookUp));
    EXPECT_EQ(address.s_addr, ::inet_addr("127.0.0.9"));

    EXPECT_FALSE(LookUpIPv4("ntp.example", address, m_cancel, &FailingLookUp));
    EXPECT_EQ(::WSAGetLastError(), WSATRY_AGAIN);
    EXPECT_FALSE(LookUpIPv4("ntp.example", address, nullptr, &FailingLookUp));
    EXPECT_EQ(::WSAGetLastError(), WSATRY_AGAIN);
    EXPECT_EQ(g_lookUps, 4);

    // A dotted address, and a name too long for any server, need no look-up.
    ASSERT_TRUE(LookUpIPv4("127.0.0.1", address, m_cancel, &HangingLookUp));
    EXPECT_EQ(address.s_addr, ::inet_addr("127.0.0.1"));
    EXPECT_FALSE(LookUpIPv4(std::string(256, 'a'), address, m_cancel, &HangingLookUp));
    EXPECT_EQ(::WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(g_lookUps, 4);
}

} // namespace
