// What the program sets up before its first window, set up once for the tests:
// the per-monitor awareness of display scales that the program's manifest
// declares, Windows Sockets for the sync thread, the skin and style tables
// from the program's own resources, and the controls for the layouts' tags.
#include <winsock2.h>

#include "skin/controls/VxControls.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"

#include <gtest/gtest.h>

namespace {

// The tests see the screen's own scale only in a process aware of each
// monitor's scale, as the program's manifest makes it. Wine 8 starts every
// process so (and takes no PerMonitorV2); elsewhere the environment asks for
// it. The calls are looked up by hand: the program's headers target Windows 7.
void BecomeAwareOfDisplayScales()
{
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto proc = [user32](const char* name) {
        return reinterpret_cast<void*>(::GetProcAddress(user32, name));
    };
    using GetContextFn = HANDLE(WINAPI*)();
    using AwarenessFn = int(WINAPI*)(HANDLE);
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const auto current = reinterpret_cast<GetContextFn>(proc("GetThreadDpiAwarenessContext"));
    const auto awareness =
        reinterpret_cast<AwarenessFn>(proc("GetAwarenessFromDpiAwarenessContext"));
    const auto set = reinterpret_cast<SetContextFn>(proc("SetProcessDpiAwarenessContext"));
    ASSERT_TRUE(current != nullptr && awareness != nullptr && set != nullptr);
    const int kPerMonitorAware = 2;
    if (awareness(current()) == kPerMonitorAware)
        return;
    const auto context = [](INT_PTR value) { return reinterpret_cast<HANDLE>(value); };
    ASSERT_TRUE(set(context(-4)) || set(context(-3)));
}

class DialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        BecomeAwareOfDisplayScales();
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
