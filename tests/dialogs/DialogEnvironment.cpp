// What the program sets up before its first window, set up once for the tests:
// Windows Sockets for the sync thread, the skin and style tables from the
// program's own resources, and the controls for the layouts' tags.
#include <winsock2.h>

#include "skin/controls/VxControls.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"

#include <gtest/gtest.h>

namespace {

class DialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
        VxSkinPool::Instance().LoadTable(100);
        VxStylePool::Instance().LoadTable(101);
        VxRegisterControls();
    }
    void TearDown() override { ::WSACleanup(); }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

} // namespace
