#include "skin/core/VxDialogView.h"

#include "tests/skin/controls/OwnedViewSupport.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr char kLayer[] = R"(<layer>
  <body>
    <imgbtn id="1" pos="10,10,60,40" tip="关闭"/>
    <button id="2" pos="100,10,160,40">无提示</button>
  </body>
</layer>)";

bool WaitFor(const std::function<bool()>& done, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 20) {
        if (done())
            return true;
        PumpMessagesFor(20);
    }
    return done();
}

std::wstring TextOf(HWND window)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

class ToolTip : public OwnedView
{
protected:
    void SetUp() override
    {
        Open("<skins/>", "<style/>", kLayer, 200, 60);
        ::SetWindowPos(m_parent, HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetForegroundWindow(m_parent);
        PumpMessagesFor(50);
    }
    // The pointer comes to rest over a point of the view: the real cursor
    // goes there (the tooltip asks where it is) and the view sees it move.
    void PointAt(int x, int y)
    {
        POINT screen = {x, y};
        ::ClientToScreen(m_view, &screen);
        ::SetCursorPos(screen.x, screen.y);
        for (int i = 0; i < 3; ++i) {
            m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y + i % 2));
            PumpMessagesFor(20);
        }
    }
};

TEST_F(ToolTip, ShowsTheTipOfTheElementUnderThePointerAndHidesWhenItLeaves)
{
    const HWND tip = m_view.GetToolTip();
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(::IsWindowVisible(tip));

    PointAt(35, 25);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(tip) != FALSE; }, 3000))
        << "no tooltip over the tipped element";
    EXPECT_EQ(TextOf(tip), L"关闭");
    // It shows near the pointer, on the screen.
    RECT shown = {};
    ::GetWindowRect(tip, &shown);
    EXPECT_GT(shown.right - shown.left, 0);
    EXPECT_GT(shown.bottom - shown.top, 0);

    // Onto an element without a tip: the tip goes and no other shows.
    PointAt(130, 25);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(tip); }, 1000));
    PumpMessagesFor(1200);
    EXPECT_FALSE(::IsWindowVisible(tip));

    // Back over it, then out of the view altogether.
    PointAt(35, 25);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(tip) != FALSE; }, 3000));
    m_view.SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(tip); }, 1000));
}

} // namespace
