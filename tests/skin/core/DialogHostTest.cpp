/*
 * Tests for CVxDialogImpl, the host that turns a skin layer into a top-level window and runs it
 * modal. CTestDialog records what its view reports in commands, commandClasses and initWParam.
 * Tests steer each run through two hooks: onInit runs inside WM_INITDIALOG, and onRunning runs
 * once from a 50 ms probe timer after the modal loop has started. A 10 s watchdog timer ends any
 * run that a test fails to end. The fixture loads skin table 100 and style table 101 before each
 * test, and several checks read the real screen, the mouse and the keyboard state.
 */
#include "skin/core/VxDialogImpl.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"
#include "tests/skin/core/TestResources.h"
#include "tests/skin/core/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Layout resource ids. In these tests the main layout gives a 490 x 310 window and the notice
// layout gives 240 x 145.
constexpr UINT kMainLayout = 103;
constexpr UINT kNoticeLayout = 104;
// The title that both layouts give to the host window and to its view.
constexpr wchar_t kTitle[] = L"\u65F6\u95F4\u540C\u6B65";

// Posted to a test dialog: EndDialog(wParam), or destroy the window.
constexpr UINT kEndMessage = WM_APP + 1;
constexpr UINT kDestroyMessage = WM_APP + 2;
// Ends a modal run that the test failed to end.
constexpr UINT_PTR kWatchdogTimer = 999;
// Runs the test's probe once the dialog runs.
constexpr UINT_PTR kProbeTimer = 998;
// The run result that the watchdog passes to EndDialog, so a hung run fails its DoModal
// expectation instead of blocking.
constexpr int kTimedOut = -1;

// A dialog class as the program writes them, which records the commands it
// hears and what the system asks of it.
class CTestDialog : public CVxDialogImpl<CTestDialog>
{
public:
    // A layout id of 0 loads nothing, so tests that use it call GetView().LoadLayer before Create
    // or DoModal.
    explicit CTestDialog(UINT layout) : CVxDialogImpl<CTestDialog>(layout) {}

    // clang-format off
    BEGIN_MSG_MAP(CTestDialog)
        NOTIFY_ID_HANDLER(kVxDialogViewId, OnViewNotify)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        MESSAGE_HANDLER(kEndMessage, OnEnd)
        MESSAGE_HANDLER(kDestroyMessage, OnDestroyNow)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        CHAIN_MSG_MAP(CVxDialogImpl<CTestDialog>)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    END_MSG_MAP()
    // clang-format on

    std::function<void(CTestDialog&)> onInit;
    // Called once from the modal loop, shortly after the window is shown.
    std::function<void(CTestDialog&)> onRunning;
    // When set, the first command ends the run, with the command's item id as the result.
    bool endOnCommand = false;
    // Item ids of VXNM_COMMAND notices, in the order they arrived. commandClasses runs parallel to
    // it.
    std::vector<UINT> commands;
    std::vector<std::string> commandClasses;
    // The wParam of WM_INITDIALOG. The first test expects it to equal the host window's handle.
    WPARAM initWParam = 0;

private:
    // Reached only for WM_NOTIFY from the view's id. Any code other than VXNM_COMMAND is left
    // unhandled, so it falls through to the chained base map.
    LRESULT OnViewNotify(int, LPNMHDR header, BOOL& bHandled)
    {
        if (header->code != VXNM_COMMAND) {
            bHandled = FALSE;
            return 0;
        }
        const auto& command = *reinterpret_cast<const VxCommandNotify*>(header);
        commands.push_back(command.itemId);
        commandClasses.push_back(command.itemClass);
        if (endOnCommand)
            EndDialog(static_cast<int>(command.itemId));
        return 0;
    }
    // Swallows only SC_MOVE; the mask drops the low four bits that the system sets in the command
    // value. Every other system command stays unhandled and goes on to the base map, which lets
    // SC_MAXIMIZE and SC_CLOSE tests see the host's own handling.
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        // A move would start the system's move loop.
        bHandled = (wParam & 0xFFF0) == SC_MOVE;
        return 0;
    }
    LRESULT OnEnd(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        EndDialog(static_cast<int>(wParam));
        return 0;
    }
    LRESULT OnDestroyNow(UINT, WPARAM, LPARAM, BOOL&)
    {
        DestroyWindow();
        return 0;
    }
    // The probe timer kills itself before calling onRunning, so the hook runs once. onRunning is
    // called unchecked, but OnInitDialog starts the probe only when the hook was set.
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (wParam == kWatchdogTimer) {
            EndDialog(kTimedOut);
        } else if (wParam == kProbeTimer) {
            KillTimer(kProbeTimer);
            onRunning(*this);
        } else {
            bHandled = FALSE;
        }
        return 0;
    }
    // Listed after CHAIN_MSG_MAP, so the base map sees WM_INITDIALOG first. Under ATL map rules
    // this handler runs only when the base leaves the message unhandled. The timers start before
    // onInit, so an onInit that ends the run still has the watchdog armed.
    LRESULT OnInitDialog(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        initWParam = wParam;
        SetTimer(kWatchdogTimer, 10000);
        if (onRunning)
            SetTimer(kProbeTimer, 50);
        if (onInit)
            onInit(*this);
        return 0;
    }
};

SIZE SizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window)
{
    RECT rect = {};
    ::GetClientRect(window, &rect);
    return rect;
}

RECT WorkArea()
{
    // Takes the work area of the primary monitor. MonitorFromPoint with (0, 0) and
    // MONITOR_DEFAULTTOPRIMARY always resolves to it.
    MONITORINFO monitor{sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

std::wstring TextOf(HWND window)
{
    // Reads at most 63 characters, which is enough for the titles compared here.
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

// A plain visible pop-up window, for owners and scroll targets.
class PlainWindow
{
public:
    // Creates an unparented STATIC window at the given screen rectangle. Passing style WS_POPUP
    // alone makes a hidden owner.
    explicit PlainWindow(const RECT& rect, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        m_window =
            ::CreateWindowExW(0, L"STATIC", L"", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    }
    ~PlainWindow() { ::DestroyWindow(m_window); }
    // Not copyable, so only one object ever destroys the window.
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    operator HWND() const { return m_window; }

private:
    HWND m_window;
};

// The wParam of each WM_VSCROLL that reaches the wheel target window, in arrival order.
std::vector<WPARAM> g_scrolls;

LRESULT CALLBACK ScrollTargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL)
        g_scrolls.push_back(wParam);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Dialogs drawn with the program's own skin and style tables.
class DialogHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VxSkinPool::Instance().LoadTable(100));
        ASSERT_TRUE(VxStylePool::Instance().LoadTable(101));
    }
    void TearDown() override { PumpMessages(); }
};

TEST_F(DialogHost, TheWindowTakesStyleSizeAndTitleFromTheLayer)
{
    struct Case
    {
        UINT layout;
        SIZE size;
    };
    // Each layout is checked for its window size. Window rect and client rect match, so the host
    // has no non-client frame.
    for (const Case c : {Case{kMainLayout, {490, 310}}, Case{kNoticeLayout, {240, 145}}}) {
        CTestDialog dialog(c.layout);
        const HWND host = dialog.Create(nullptr);
        ASSERT_NE(host, nullptr) << c.layout;
        EXPECT_EQ(dialog.initWParam, reinterpret_cast<WPARAM>(host));

        const SIZE size = SizeOf(WindowRect(host));
        EXPECT_EQ(size.cx, c.size.cx) << c.layout;
        EXPECT_EQ(size.cy, c.size.cy) << c.layout;
        // The client rect equals the full window size, so no border or caption takes space.
        EXPECT_EQ(ClientRect(host), (RECT{0, 0, c.size.cx, c.size.cy})) << c.layout;
        const DWORD style = dialog.GetStyle();
        EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX),
                  static_cast<DWORD>(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX));
        EXPECT_EQ(style & (WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
        // (The system keeps WS_EX_WINDOWEDGE only for windows with a frame.)
        EXPECT_EQ(dialog.GetExStyle() & (WS_EX_APPWINDOW | WS_EX_CLIENTEDGE),
                  static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_CLIENTEDGE));
        EXPECT_EQ(TextOf(host), kTitle);
        EXPECT_EQ(::GetClassLongW(host, GCL_STYLE),
                  static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_DROPSHADOW));

        // The view is the host's child with id kVxDialogViewId, and it fills the host's client
        // area.
        const HWND view = ::GetDlgItem(host, kVxDialogViewId);
        ASSERT_EQ(view, dialog.GetView().m_hWnd);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(view, GWL_STYLE)), kVxDialogViewStyle);
        EXPECT_EQ(::GetWindowLongW(view, GWL_EXSTYLE), 0);
        EXPECT_EQ(ClientRect(view), (RECT{0, 0, c.size.cx, c.size.cy}));
        EXPECT_EQ(TextOf(view), kTitle);
        EXPECT_EQ(::GetClassLongW(view, GCL_STYLE),
                  static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    }
}

TEST_F(DialogHost, TheLayersSwitchesAndMinimumSizeShapeTheWindow)
{
    CTestDialog dialog(0);
    // resize adds a sizing frame and maximize box, noborder drops the client edge, and the minimum
    // size overrides the requested rectangle.
    ASSERT_TRUE(dialog.GetView().LoadLayer(
        R"(<layer resize="1" noborder="1" min_width="300" min_height="200"><body/></layer>)"));
    // The requested rectangle is 100 x 50. The 300 x 200 minimum enlarges it while keeping its
    // origin, so the window is (20,30)-(320,230).
    const RECT rect = {20, 30, 120, 80};
    const HWND host = dialog.Create(nullptr, &rect);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(WindowRect(host), (RECT{20, 30, 320, 230}));
    EXPECT_EQ(ClientRect(host), (RECT{0, 0, 300, 200}));
    EXPECT_TRUE(dialog.GetStyle() & WS_THICKFRAME);
    EXPECT_TRUE(dialog.GetStyle() & WS_MAXIMIZEBOX);
    EXPECT_EQ(dialog.GetExStyle() & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CLIENTEDGE),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // The layer has no title attribute, so the window text is empty.
    EXPECT_EQ(TextOf(host), L"");

    // The window is never smaller than the minimum size.
    dialog.MoveWindow(20, 30, 50, 50);
    EXPECT_EQ(ClientRect(host), (RECT{0, 0, 300, 200}));
}

TEST_F(DialogHost, TheScreenShowsTheViewsBackBuffer)
{
    CTestDialog dialog(kMainLayout);
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    dialog.CenterWindow();
    dialog.ShowWindow(SW_SHOWNORMAL);
    dialog.UpdateWindow();
    PumpMessages();

    // Compares every pixel of the on-screen client area with what the view prints from its back
    // buffer; any difference counts.
    const auto screen = CaptureScreen(dialog);
    const auto printed = PrintWindowClient(dialog.GetView());
    ASSERT_EQ(screen->Width(), 490);
    int different = 0;
    for (int y = 0; y < 310; ++y)
        for (int x = 0; x < 490; ++x)
            different += screen->Pixel(x, y) != printed->Pixel(x, y);
    EXPECT_EQ(different, 0);

    // The body's nested frames of the main layout, from the outside in, and
    // the white line below the clock.
    EXPECT_EQ(screen->Pixel(10, 60), RGB(0xC2, 0xD9, 0xE7));
    EXPECT_EQ(screen->Pixel(11, 60), RGB(0x82, 0xB4, 0xD5));
    EXPECT_EQ(screen->Pixel(12, 60), RGB(0xED, 0xF6, 0xFB));
    EXPECT_EQ(screen->Pixel(240, 87), RGB(0xED, 0xF6, 0xFB));
    EXPECT_EQ(screen->Pixel(240, 88), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(screen->Pixel(240, 89), RGB(0xED, 0xF6, 0xFB));
    EXPECT_EQ(screen->Pixel(240, 90), RGB(0xFF, 0xFF, 0xFF));

    // A repaint request reaches the screen through the back buffer, and only
    // the requested rectangle is rendered again.
    CVxWindow* outerFrame = dialog.GetView().FindChildByCmdID(0);
    ASSERT_NE(outerFrame, nullptr);
    // Changes the outer frame's colour with S_FALSE as the result. Only the later explicit
    // invalidation makes the new colour visible.
    EXPECT_EQ(outerFrame->SetAttribute("crbg", "FF0000", false), S_FALSE);
    // The dirty rectangle (0,100)-(12,120) covers (10,110) and (11,110) but not (10,130).
    dialog.GetView().InvalidateArea(RECT{0, 100, 12, 120});
    dialog.GetView().UpdateWindow();
    PumpMessages();
    const auto repainted = CaptureScreen(dialog);
    // Inside the dirty area the outer frame shows red, while the nested frame at x 11 is drawn
    // over it in its own colour.
    EXPECT_EQ(repainted->Pixel(10, 110), RGB(0xFF, 0, 0));
    EXPECT_EQ(repainted->Pixel(11, 110), RGB(0x82, 0xB4, 0xD5));
    // Outside the dirty area the old frame colour stays on screen, which shows that only the
    // requested rectangle was rendered again.
    EXPECT_EQ(repainted->Pixel(10, 130), RGB(0xC2, 0xD9, 0xE7));
}

TEST_F(DialogHost, KeysAndClosingBecomeCommandsOneAndTwo)
{
    struct Case
    {
        const char* what;
        bool controlDown;
        bool disabled;
        std::vector<UINT> expected;
    };
    // With plain keys, Enter gives 1, and Esc, WM_CLOSE and SC_CLOSE each give 2. With Ctrl held,
    // neither key gives a command. For a disabled host, only one close becomes a command.
    const Case cases[] = {
        {"plain keys", false, false, {1, 2, 2, 2}},
        {"with Ctrl", true, false, {2, 2}},
        // (The system closes no disabled window.)
        {"disabled host", false, true, {2}},
    };
    for (const Case& c : cases) {
        CTestDialog dialog(kNoticeLayout);
        // Everything is posted from WM_INITDIALOG so that it arrives in order inside the modal
        // loop. The final kEndMessage ends the run with 99, because endOnCommand stays false and
        // the commands do not end it.
        dialog.onInit = [&](CTestDialog& self) {
            if (c.disabled)
                self.EnableWindow(FALSE);
            BYTE keys[256] = {};
            ::GetKeyboardState(keys);
            // Sets Ctrl in the thread's keyboard state, which is where a key handler reading Ctrl
            // state would look.
            keys[VK_CONTROL] = c.controlDown ? 0x80 : 0;
            ::SetKeyboardState(keys);
            self.PostMessage(WM_KEYDOWN, VK_RETURN, 1);
            self.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
            self.PostMessage(WM_CLOSE);
            // What Alt+F4 becomes.
            self.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
            self.PostMessage(kEndMessage, 99);
        };
        EXPECT_EQ(dialog.DoModal(), 99) << c.what;
        EXPECT_EQ(dialog.commands, c.expected) << c.what;
        // Commands made from keys and closing carry an empty item class.
        for (const std::string& itemClass : dialog.commandClasses)
            EXPECT_EQ(itemClass, "") << c.what;
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        // Clears Ctrl again so that later cases and tests do not see it held.
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    }
}

TEST_F(DialogHost, AClickWithTheRealMouseReachesTheDialogWithTheElementsId)
{
    CTestDialog dialog(0);
    // The element's pos is relative to the body, which starts below the 25-high header. It
    // therefore covers client (100,75)-(200,125), whose middle is (150,100).
    ASSERT_TRUE(dialog.GetView().LoadLayer(R"(<layer width="300" height="200">
        <header height="25"/><body><dlg id="8005" pos="100,50,200,100"/></body></layer>)"));
    dialog.endOnCommand = true;
    // Clicks the element's middle (150, 100 in the client area).
    dialog.onRunning = [](CTestDialog& self) {
        POINT point = {150, 100};
        self.ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, inputs, sizeof(INPUT));
    };
    // endOnCommand makes the clicked item's id the run's result.
    EXPECT_EQ(dialog.DoModal(), 8005);
    EXPECT_EQ(dialog.commands, std::vector<UINT>{8005});
    EXPECT_EQ(dialog.commandClasses, std::vector<std::string>{"dlg"});
}

TEST_F(DialogHost, AModalDialogDisablesItsOwnerAndActivatesItAgainAfterwards)
{
    // Runs once with the owner passed and once with nullptr. In both runs the active window
    // becomes the owner.
    for (const bool explicitOwner : {true, false}) {
        PlainWindow owner(RECT{50, 50, 650, 550});
        ::SetForegroundWindow(owner);
        ::SetActiveWindow(owner);
        ASSERT_EQ(::GetActiveWindow(), static_cast<HWND>(owner));

        CTestDialog dialog(kNoticeLayout);
        bool ownerEnabled = true;
        HWND ownerOfHost = nullptr;
        RECT placed = {};
        // Samples the state while the modal loop is running, then ends the run.
        dialog.onRunning = [&](CTestDialog& self) {
            ownerEnabled = ::IsWindowEnabled(owner) != FALSE;
            ownerOfHost = ::GetWindow(self, GW_OWNER);
            placed = WindowRect(self);
            self.EndDialog(1);
        };
        EXPECT_EQ(dialog.DoModal(explicitOwner ? static_cast<HWND>(owner) : nullptr), 1);
        EXPECT_FALSE(ownerEnabled) << explicitOwner;
        EXPECT_EQ(ownerOfHost, static_cast<HWND>(owner)) << explicitOwner;
        // Centred over the visible owner.
        EXPECT_EQ(placed.left, 50 + (600 - 240) / 2) << explicitOwner;
        EXPECT_EQ(placed.top, 50 + (500 - 145) / 2) << explicitOwner;
        // After the run the owner is enabled and active again, and the dialog object holds no
        // window.
        EXPECT_TRUE(::IsWindowEnabled(owner)) << explicitOwner;
        EXPECT_EQ(::GetActiveWindow(), static_cast<HWND>(owner)) << explicitOwner;
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(DialogHost, TheLoopEndsOnEndDialogOnQuitAndWhenTheWindowGoes)
{
    {
        CTestDialog dialog(kNoticeLayout);
        // A WM_QUIT inside the loop ends the run with 0. The quit is left in the queue with its
        // exit code for the caller to see.
        dialog.onInit = [](CTestDialog&) { ::PostQuitMessage(5); };
        EXPECT_EQ(dialog.DoModal(), 0);
        MSG quit = {};
        ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(quit.wParam, 5u);
    }
    {
        CTestDialog dialog(kNoticeLayout);
        dialog.onInit = [](CTestDialog& self) {
            // EndDialog sets the result to 3, and the posted destroy then removes the window.
            self.EndDialog(3);
            self.PostMessage(kDestroyMessage);
        };
        EXPECT_EQ(dialog.DoModal(), 3);
        // The same object runs again, with new windows from the loaded layer;
        // a dialog class that ends on the cancel command ends with 2 on Esc.
        dialog.onInit = [](CTestDialog& self) { self.PostMessage(kDestroyMessage); };
        EXPECT_EQ(dialog.DoModal(), 3);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        dialog.endOnCommand = true;
        dialog.onInit = [](CTestDialog& self) { self.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1); };
        // IDCANCEL is 2, the command id that Esc produces in the keyboard test.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(DialogHost, AFixedLayerIsNeverMaximisedOrEnlargedAResizableOneFillsTheWorkArea)
{
    const RECT work = WorkArea();
    {
        CTestDialog dialog(kMainLayout);
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        // For a fixed layer the maximum tracking size is the layer's own size.
        MINMAXINFO info = {};
        dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMaxTrackSize.x, 490);
        EXPECT_EQ(info.ptMaxTrackSize.y, 310);

        // SC_MAXIMIZE does not maximise a fixed layer. The window keeps its size and is centred in
        // the primary work area.
        dialog.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        EXPECT_FALSE(dialog.GetStyle() & WS_MAXIMIZE);
        const RECT placed = WindowRect(dialog);
        EXPECT_EQ(SizeOf(placed).cx, 490);
        EXPECT_EQ(SizeOf(placed).cy, 310);
        EXPECT_EQ(placed.left, work.left + (work.right - work.left - 490) / 2);
        EXPECT_EQ(placed.top, work.top + (work.bottom - work.top - 310) / 2);
    }
    {
        CTestDialog dialog(0);
        ASSERT_TRUE(dialog.GetView().LoadLayer(
            R"(<layer resize="1" width="300" height="200"><body crbg="00FF00"/></layer>)"));
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        // A resizable layer maximises to exactly the work area, and the view and its body follow
        // the new client size.
        dialog.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        EXPECT_TRUE(dialog.GetStyle() & WS_MAXIMIZE);
        EXPECT_EQ(WindowRect(dialog), work);
        EXPECT_EQ(ClientRect(dialog.GetView()), ClientRect(dialog));
        EXPECT_EQ(dialog.GetView().GetBody().GetRect(), ClientRect(dialog));
    }
}

TEST_F(DialogHost, TheWheelScrollsTheWindowUnderTheCursor)
{
    // RegisterClassW's result is not checked; the creation below is asserted instead.
    WNDCLASSW targetClass = {};
    targetClass.lpfnWndProc = &ScrollTargetProc;
    targetClass.hInstance = ::GetModuleHandleW(nullptr);
    targetClass.lpszClassName = L"VxWheelTarget";
    ::RegisterClassW(&targetClass);
    const HWND target =
        ::CreateWindowExW(0, L"VxWheelTarget", L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 600, 450,
                          100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    ::SetScrollRange(target, SB_VERT, 0, 100, FALSE);
    ::SetScrollPos(target, SB_VERT, 7, FALSE);

    CTestDialog dialog(kNoticeLayout);
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    // The point (620,500) is in screen coordinates inside the target's (600,450)-(700,550). The
    // dialog sends the scroll to the window under that point and returns 1.
    EXPECT_EQ(dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(620, 500)),
              1);
    EXPECT_EQ(dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(620, 500)),
              1);
    // A negative delta scrolls a page down and a positive one a page up. Each message carries the
    // target's current scroll position 7 in its high word.
    const std::vector<WPARAM> expected = {MAKEWPARAM(SB_PAGEDOWN, 7), MAKEWPARAM(SB_PAGEUP, 7)};
    EXPECT_EQ(g_scrolls, expected);
    ::DestroyWindow(target);
}

TEST_F(DialogHost, LayoutsThatCannotMakeAWindowEndTheRunWithZero)
{
    // The owner is hidden, which shows that the owner is re-enabled after a failed run even when
    // it is not visible.
    PlainWindow owner(RECT{0, 0, 100, 100}, WS_POPUP);
    std::string deep = "<layer><body>";
    for (int i = 0; i < 3000; ++i)
        deep += "<dlg>";
    struct Case
    {
        const char* what;
        UINT layout;
        const char* text;
    };
    // Each of these fails to produce a window. DoModal must then return 0, leave the owner enabled
    // and keep no window handle.
    const Case cases[] = {
        {"no layout", 0, nullptr},
        {"missing resource", 60000, nullptr},
        {"id beyond 16 bits", 0x10000 + kMainLayout, nullptr},
        {"not a layer", IDR_TEST_STRINGS_WRONG_ROOT, nullptr},
        {"empty resource", IDR_TEST_EMPTY, nullptr},
        {"nested too deeply", 0, deep.c_str()},
    };
    for (const Case& c : cases) {
        CTestDialog dialog(c.layout);
        if (c.text != nullptr)
            dialog.GetView().LoadLayer(c.text);
        EXPECT_EQ(dialog.DoModal(owner), 0) << c.what;
        EXPECT_TRUE(::IsWindowEnabled(owner)) << c.what;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.what;
    }

    // A child layer needs a parent window.
    CTestDialog child(0);
    ASSERT_TRUE(child.GetView().LoadLayer(R"(<layer child="1" width="10" height="10"/>)"));
    EXPECT_EQ(child.Create(nullptr), nullptr);

    // An owner that was disabled already stays disabled.
    ::EnableWindow(owner, FALSE);
    CTestDialog dialog(0);
    EXPECT_EQ(dialog.DoModal(owner), 0);
    EXPECT_FALSE(::IsWindowEnabled(owner));
}

TEST_F(DialogHost, AbsurdSizesAndEmptyLayersMakeWindowsWithoutHarm)
{
    // Negative, huge and overflowing sizes. Each layer loads; Create may succeed or fail, and the
    // test only requires that nothing fails on the way.
    const char* layers[] = {
        R"(<layer width="-50" height="-50"><body/></layer>)",
        R"(<layer width="100000" height="100000"><header height="99999999"/><body/></layer>)",
        R"(<layer min_width="2147483647" min_height="-2147483648"><body/></layer>)",
        R"(<layer width="1" height="1"><footer height="-20"/><body/></layer>)",
        R"(<layer resize="1" width="2147483647" height="7"><body/></layer>)",
    };
    for (const char* layer : layers) {
        CTestDialog dialog(0);
        ASSERT_TRUE(dialog.GetView().LoadLayer(layer)) << layer;
        // Only windows that were created are exercised with min/max info, printing and a click.
        if (dialog.Create(nullptr) != nullptr) {
            MINMAXINFO info = {};
            dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            PrintWindowClient(dialog.GetView());
            dialog.GetView().SendMessage(WM_MOUSEMOVE, 0, Point(5, 5));
            dialog.GetView().SendMessage(WM_LBUTTONDOWN, 0, Point(5, 5));
            dialog.GetView().SendMessage(WM_LBUTTONUP, 0, Point(5, 5));
        }
    }

    // A layer without panels paints its back buffer black.
    CTestDialog dialog(0);
    ASSERT_TRUE(dialog.GetView().LoadLayer(R"(<layer width="50" height="40"/>)"));
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const auto canvas = PrintWindowClient(dialog.GetView());
    EXPECT_EQ(canvas->Width(), 50);
    // Without panels, nothing paints over the back buffer, which stays black.
    EXPECT_EQ(canvas->Pixel(25, 20), RGB(0, 0, 0));
    // No element has id 1, so SetItemText reports failure.
    EXPECT_FALSE(dialog.SetItemText(1, L"none"));
}

} // namespace
