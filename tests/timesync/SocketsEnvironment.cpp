// The program starts Windows Sockets in wWinMain; the tests start it here.
#include <winsock2.h>

#include <gtest/gtest.h>

namespace {

class SocketsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
    }
    void TearDown() override { ::WSACleanup(); }
};

const ::testing::Environment* const kSockets =
    ::testing::AddGlobalTestEnvironment(new SocketsEnvironment);

} // namespace
