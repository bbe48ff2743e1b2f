/*
 * Checks CWHRoundRectFrameHelper on a frameless test window. The helper sits first in the window's
 * message map, shapes the window region from the client area, and must pass WM_SIZE on to OnSize,
 * which counts it. The tests read the region back with GetWindowRgn and compare it with a table of
 * corner pixels and with a screen capture. They also check that the region follows a client area
 * moved in by a border and is rebuilt only when the size changes. TearDown destroys the window and
 * pumps messages between tests.
 */
#include "ScreenPixels.h"
#include "tests/support/MessagePump.h"

#include "dialogs/RoundRectFrameHelper.h"
#include "platform/MessageMap.h"
#include "skin/core/GdiHandles.h"
#include "platform/WindowImpl.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFill = RGB(200, 30, 40);

// A frameless window painted in one colour whose corners the helper cuts;
// it counts the size changes that reach the entries after the helper's.
class CFramedWindow
    : public ATL::CWindowImpl<CFramedWindow, ATL::CWindow, ATL::CWinTraits<WS_POPUP, 0>>,
      public CWHRoundRectFrameHelper<CFramedWindow>
{
public:
    // clang-format off
    BEGIN_MSG_MAP(CFramedWindow)
        CHAIN_MSG_MAP(CWHRoundRectFrameHelper<CFramedWindow>)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
    END_MSG_MAP()
    // clang-format on

    int sizesSeenLater = 0;

private:
    // Reaching here shows the helper left WM_SIZE unhandled.
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++sizesSeenLater;
        return 0;
    }
    // Answering 1 reports the background as erased, so only OnPaint draws the window.
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&)
    {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(m_hWnd, &paint);
        const HBRUSH brush = ::CreateSolidBrush(kFill);
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
};

class RoundRectFrame : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A test may stop before Create succeeded.
        if (m_window.IsWindow())
            m_window.DestroyWindow();
        PumpMessagesFor(50);
    }

    // The window's region, or null when it has none.
    HRGN WindowRegion()
    {
        // GetWindowRgn copies into an existing region, so an empty one is made first; ERROR means
        // the window has none.
        m_region.reset(::CreateRectRgn(0, 0, 0, 0));
        if (::GetWindowRgn(m_window, m_region.get()) == ERROR)
            return nullptr;
        return m_region.get();
    }

    CFramedWindow m_window;
    GdiObject<HRGN> m_region;
};

// One pixel of the test window: inside says whether it belongs to the region and should show
// kFill. In the table the three pixels nearest each corner are out, e.g. (0, 0), (1, 0) and (0,
// 1). The points (240, 72) and (120, 145) lie one past the right and bottom edges.
struct CornerPixel
{
    int x;
    int y;
    bool inside;
};

// A 240 x 145 client area at the window's origin: three pixels gone at each corner.
const CornerPixel kCorners[] = {
    {0, 0, false},     {1, 0, false},    {0, 1, false},    {2, 0, true},      {1, 1, true},
    {0, 2, true},      {239, 0, false},  {238, 0, false},  {239, 1, false},   {237, 0, true},
    {238, 1, true},    {239, 2, true},   {0, 144, false},  {1, 144, false},   {0, 143, false},
    {2, 144, true},    {1, 143, true},   {0, 142, true},   {239, 144, false}, {238, 144, false},
    {239, 143, false}, {237, 144, true}, {238, 143, true}, {239, 142, true},  {120, 72, true},
    {120, 0, true},    {120, 144, true}, {0, 72, true},    {239, 72, true},   {240, 72, false},
    {120, 145, false},
};

TEST_F(RoundRectFrame, CutsATwoStepStaircaseOffEachCornerOnScreen)
{
    const RECT rect = {100, 100, 340, 245};
    ASSERT_NE(m_window.Create(nullptr, const_cast<RECT*>(&rect)), nullptr);
    m_window.ShowWindow(SW_SHOWNOACTIVATE);
    m_window.UpdateWindow();
    // Pumping lets the window size, shape and paint itself before the screen is read.
    PumpMessagesFor(300);

    const HRGN region = WindowRegion();
    ASSERT_NE(region, nullptr) << "no region after the window was sized";
    // One pixel wider and taller than the window, so the points just past its edges are captured
    // too.
    const ScreenPixels screen(RECT{100, 100, 341, 246});
    for (const CornerPixel& corner : kCorners) {
        EXPECT_EQ(::PtInRegion(region, corner.x, corner.y) != FALSE, corner.inside)
            << "region at (" << corner.x << "," << corner.y << ")";
        EXPECT_EQ(screen.Pixel(corner.x, corner.y) == kFill, corner.inside)
            << "display at (" << corner.x << "," << corner.y << ")";
    }
}

TEST_F(RoundRectFrame, FollowsTheClientAreaWhereverItSitsInTheWindow)
{
    // A border moves the client area one pixel in from the window's edges.
    const RECT rect = {100, 100, 202, 162};
    ASSERT_NE(m_window.Create(nullptr, const_cast<RECT*>(&rect), nullptr, WS_POPUP | WS_BORDER),
              nullptr);
    RECT client = {};
    m_window.GetClientRect(&client);
    ASSERT_EQ(client.right, 100);
    ASSERT_EQ(client.bottom, 60);

    const HRGN region = WindowRegion();
    ASSERT_NE(region, nullptr);
    RECT box = {};
    ::GetRgnBox(region, &box);
    // The box is the 100 x 60 client area moved one pixel in, spanning 1..101 by 1..61. Window
    // point (99, 60) is client point (98, 59), a cut corner pixel.
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 101);
    EXPECT_EQ(box.bottom, 61);
    EXPECT_FALSE(::PtInRegion(region, 2, 1));
    EXPECT_TRUE(::PtInRegion(region, 3, 1));
    EXPECT_FALSE(::PtInRegion(region, 1, 2));
    EXPECT_TRUE(::PtInRegion(region, 2, 2));
    EXPECT_FALSE(::PtInRegion(region, 99, 60));
    EXPECT_TRUE(::PtInRegion(region, 98, 60));
}

TEST_F(RoundRectFrame, BuildsOncePerSizeAndKeepsItsRegionWhileMinimised)
{
    const RECT rect = {100, 100, 340, 245};
    ASSERT_NE(m_window.Create(nullptr, const_cast<RECT*>(&rect)), nullptr);
    ASSERT_NE(WindowRegion(), nullptr);
    const int sizesBefore = m_window.sizesSeenLater;

    // Take the region away: only a rebuild brings one back.
    ::SetWindowRgn(m_window, nullptr, FALSE);
    // Same size with the region taken away: a rebuild would bring a region back.
    m_window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 145));
    EXPECT_EQ(WindowRegion(), nullptr) << "the same size was shaped again";
    m_window.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    m_window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 145));
    EXPECT_EQ(WindowRegion(), nullptr) << "minimising and restoring shaped it again";
    // All three WM_SIZE messages sent above reached OnSize.
    EXPECT_EQ(m_window.sizesSeenLater, sizesBefore + 3) << "the helper claimed WM_SIZE";

    // 300 x 200 is a new size, so the helper shapes it again and (299, 199) is cut.
    m_window.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HRGN region = WindowRegion();
    ASSERT_NE(region, nullptr) << "a new size was not shaped";
    EXPECT_FALSE(::PtInRegion(region, 299, 199));
    EXPECT_TRUE(::PtInRegion(region, 297, 199));
    EXPECT_TRUE(::PtInRegion(region, 299, 197));
}

} // namespace
