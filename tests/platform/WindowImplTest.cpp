/*
 * Tests a window wrapper with message maps: one window class per C++ class with default styles
 * from traits, the order in which map entries and a chained mix-in map are tried, handlers passing
 * a message on by clearing bHandled, release of the handle at the final message, reflection of a
 * parent's notifications to the child they concern, and CenterWindow placement. CTestWindow's
 * handlers log to g_calls, which a test clears before sending messages and compares afterwards;
 * COtherWindow, with an empty map, serves as a second class with default control traits.
 */
#include "platform/MessageMap.h"
#include "platform/WindowImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Which handlers ran, in order.
std::vector<std::string> g_calls;

// A mix-in with a map of its own, chained after the window's entries: it
// sees WM_SIZE and never claims it.
class CSizeWatcher
{
public:
    // Reached only through CHAIN_MSG_MAP in CTestWindow's map.
    BEGIN_MSG_MAP(CSizeWatcher)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        g_calls.push_back("watcher size");
        // Leaving bHandled FALSE lets the search go on to CTestWindow's own WM_SIZE entry, so
        // "watcher size" is logged before "size".
        bHandled = FALSE;
        return 0;
    }
};

// Adjacent codes: kPassedOn has an entry of its own and also falls in the range entry, while kKept
// is reached only through the range.
constexpr UINT kPassedOn = WM_APP + 1;
constexpr UINT kKept = WM_APP + 2;
// The control ID carried in WM_COMMAND's low word; the test puts notification code 3 in the high
// word, logged as "command 3 40".
constexpr int kCommandId = 40;

// The traits supply WS_OVERLAPPEDWINDOW and WS_EX_TOOLWINDOW whenever Create is given style 0.
class CTestWindow : public ATL::CWindowImpl<CTestWindow, ATL::CWindow,
                                            ATL::CWinTraits<WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW>>,
                    public CSizeWatcher
{
public:
    // The class style and background brush declared here are read back from the registered class
    // in the first test.
    DECLARE_WND_CLASS_EX(CS_DBLCLKS, COLOR_BTNFACE + 1)

    BEGIN_MSG_MAP(CTestWindow)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnFirstMessage)
    MESSAGE_HANDLER(kPassedOn, OnPassOn)
    MESSAGE_RANGE_HANDLER(kPassedOn, kKept, OnRange)
    COMMAND_ID_HANDLER(kCommandId, OnCommand)
    NOTIFY_HANDLER(7, 99, OnNotify)
    CHAIN_MSG_MAP(CSizeWatcher)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

    void OnFinalMessage(HWND window) override
    {
        // Records the handle passed in and m_hWnd at that moment; the test expects m_hWnd already
        // cleared.
        finalWindow = window;
        handleAtFinal = m_hWnd;
    }

    // Set by WM_GETMINMAXINFO, which arrives while Create is still running, so it shows the map is
    // attached before creation ends.
    bool sawFirstMessage = false;
    HWND finalWindow = nullptr;
    // Starts non-null so that a nullptr seen later can only have been written by OnFinalMessage.
    HWND handleAtFinal = reinterpret_cast<HWND>(1);

private:
    LRESULT OnFirstMessage(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        sawFirstMessage = true;
        // Passed on so the default procedure still fills in the size limits.
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnPassOn(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        g_calls.push_back("pass on");
        bHandled = FALSE;
        // The 1 is discarded: with bHandled FALSE the map goes on to the range entry, whose 5
        // becomes the result.
        return 1;
    }
    LRESULT OnRange(UINT message, WPARAM, LPARAM, BOOL&)
    {
        // message - WM_APP gives 1 for kPassedOn and 2 for kKept.
        g_calls.push_back("range " + std::to_string(message - WM_APP));
        return 5;
    }
    LRESULT OnCommand(WORD code, WORD id, HWND, BOOL&)
    {
        g_calls.push_back("command " + std::to_string(code) + " " + std::to_string(id));
        return 6;
    }
    // Runs only when both idFrom is 7 and code is 99; the test's code 98 misses it and gets 0 from
    // the default procedure.
    LRESULT OnNotify(int id, LPNMHDR header, BOOL&)
    {
        g_calls.push_back("notify " + std::to_string(id) + " " + std::to_string(header->code));
        return 7;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_calls.push_back("size");
        return 0;
    }
};

class COtherWindow : public ATL::CWindowImpl<COtherWindow>
{
public:
    BEGIN_MSG_MAP(COtherWindow)
    END_MSG_MAP()
};

std::wstring ClassName(HWND window)
{
    // Zero-filled so a failed call reads as an empty name; longer names are cut at 127 characters.
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

TEST(WindowImpl, EachClassHasItsOwnWindowClassAndTraits)
{
    CTestWindow first;
    const RECT rect = {10, 20, 210, 120};
    ASSERT_NE(first.Create(nullptr, &rect, L"first"), nullptr);
    CTestWindow second;
    // Explicit styles replace the traits', so WS_EX_TOOLWINDOW is absent from this window.
    ASSERT_NE(second.Create(nullptr, nullptr, L"second", WS_POPUP, WS_EX_TOPMOST), nullptr);
    COtherWindow other;
    const HWND parent = first;
    // A child of first, created with style 0 and control ID 77.
    ASSERT_NE(other.Create(parent, nullptr, nullptr, 0, 0, 77), nullptr);

    // Two objects of one class share one registered class; another class registers its own.
    EXPECT_EQ(ClassName(first), ClassName(second));
    EXPECT_NE(ClassName(first), ClassName(other));
    EXPECT_EQ(::GetClassLongW(first, GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS));
    EXPECT_EQ(::GetClassLongPtrW(first, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    // COtherWindow declares no class, so it gets this default class style.
    EXPECT_EQ(::GetClassLongW(other, GCL_STYLE),
              static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));

    // Styles of 0 come from the traits, others are taken as given.
    EXPECT_EQ(first.GetStyle() & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_TRUE(first.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(second.GetStyle() & WS_POPUP);
    EXPECT_FALSE(second.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(second.GetExStyle() & WS_EX_TOPMOST);
    // Created with style 0, other takes the control traits' style.
    EXPECT_EQ(other.GetStyle() & ATL::CControlWinTraits::GetWndStyle(0),
              ATL::CControlWinTraits::GetWndStyle(0));
    EXPECT_EQ(other.GetDlgCtrlID(), 77);

    RECT placed;
    first.GetWindowRect(&placed);
    // The rectangle {10, 20, 210, 120} gives left 10 and width 210 - 10 = 200.
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.right - placed.left, 200);
    wchar_t text[16] = {};
    ::GetWindowTextW(first, text, 16);
    EXPECT_STREQ(text, L"first");
}

TEST(WindowImpl, MapEntriesAreTestedInOrderAndHandlersMayPassMessagesOn)
{
    CTestWindow window;
    ASSERT_NE(window.Create(nullptr), nullptr);
    EXPECT_TRUE(window.sawFirstMessage) << "the window's first message reaches its map";

    g_calls.clear();
    // Both codes end in OnRange, so both return 5.
    EXPECT_EQ(window.SendMessage(kPassedOn), 5);
    EXPECT_EQ(window.SendMessage(kKept), 5);
    // MAKEWPARAM(40, 3) puts the ID in the low word and the code in the high word; lParam 0 here
    // does not stop the command entry from matching.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandId, 3), 0), 6);
    NMHDR header = {nullptr, 7, 99};
    EXPECT_EQ(window.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 7);
    header.code = 98;
    EXPECT_EQ(window.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 0);
    // Resizing sends WM_SIZE, the last two entries expected in the log.
    window.MoveWindow(0, 0, 150, 90);
    const std::vector<std::string> expected = {
        "pass on", "range 1", "range 2", "command 3 40", "notify 7 99", "watcher size", "size"};
    EXPECT_EQ(g_calls, expected);

    // What no entry keeps goes to the default procedure.
    EXPECT_TRUE(window.SetWindowText(L"default"));
    wchar_t text[16] = {};
    ::GetWindowTextW(window, text, 16);
    EXPECT_STREQ(text, L"default");
}

TEST(WindowImpl, TheObjectLetsGoOfItsWindowAtTheLastMessage)
{
    CTestWindow window;
    const HWND handle = window.Create(nullptr);
    ASSERT_NE(handle, nullptr);
    // After DestroyWindow, m_hWnd is nullptr both inside OnFinalMessage and afterwards.
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.finalWindow, handle);
    EXPECT_EQ(window.handleAtFinal, nullptr);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(handle));

    // An object that goes while its window lives takes the window with it.
    HWND orphan = nullptr;
    {
        CTestWindow shortLived;
        orphan = shortLived.Create(nullptr);
        ASSERT_NE(orphan, nullptr);
    }
    // The destructor of shortLived destroyed the window it still held.
    EXPECT_FALSE(::IsWindow(orphan));
}

// A child that answers reflected notifications with the message number it got.
LRESULT CALLBACK ReflectingChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reflected messages are the originals offset by kReflectedMessageBase; returning the
    // reflected number lets each case see which message arrived, while WM_CTLCOLORSTATIC is
    // answered with 0.
    if (message >= ATL::kReflectedMessageBase && message < ATL::kReflectedMessageBase + 0x400)
        return message == ATL::kReflectedMessageBase + WM_CTLCOLORSTATIC ? 0 : message;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowImpl, NotificationsAreReflectedToTheChildTheyConcern)
{
    CTestWindow parent;
    ASSERT_NE(parent.Create(nullptr), nullptr);
    WNDCLASSW childClass = {};
    childClass.lpfnWndProc = ReflectingChildProc;
    childClass.hInstance = ::GetModuleHandleW(nullptr);
    childClass.lpszClassName = L"ReflectingChild";
    ::RegisterClassW(&childClass);
    const HWND child = ::CreateWindowExW(0, L"ReflectingChild", L"", WS_CHILD, 0, 0, 10, 10, parent,
                                         reinterpret_cast<HMENU>(12), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    const auto childParam = reinterpret_cast<LPARAM>(child);
    // The child is named by hwndFrom in NMHDR, by hwndItem for WM_DRAWITEM and by the control ID
    // 12 for WM_MEASUREITEM and WM_PARENTNOTIFY's high word.
    NMHDR header = {child, 12, 5};
    DRAWITEMSTRUCT drawItem = {};
    drawItem.hwndItem = child;
    MEASUREITEMSTRUCT measureItem = {};
    measureItem.CtlID = 12;

    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        BOOL handled;
        LRESULT result;
    };
    // Messages that find no child come back with handled FALSE and 1.
    const Case cases[] = {
        {WM_COMMAND, 12, childParam, TRUE, ATL::kReflectedMessageBase + WM_COMMAND},
        {WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&header), TRUE,
         ATL::kReflectedMessageBase + WM_NOTIFY},
        {WM_HSCROLL, SB_LINEUP, childParam, TRUE, ATL::kReflectedMessageBase + WM_HSCROLL},
        {WM_DRAWITEM, 12, reinterpret_cast<LPARAM>(&drawItem), TRUE,
         ATL::kReflectedMessageBase + WM_DRAWITEM},
        {WM_MEASUREITEM, 12, reinterpret_cast<LPARAM>(&measureItem), TRUE,
         ATL::kReflectedMessageBase + WM_MEASUREITEM},
        {WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 12), 0, TRUE,
         ATL::kReflectedMessageBase + WM_PARENTNOTIFY},
        {WM_CTLCOLORBTN, 0, childParam, TRUE, ATL::kReflectedMessageBase + WM_CTLCOLORBTN},
        // A colour message the child answers with 0 is not handled.
        {WM_CTLCOLORSTATIC, 0, childParam, FALSE, 0},
        // Menu commands and owner-drawn menus concern no child.
        {WM_COMMAND, 12, 0, FALSE, 1},
        {WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&drawItem), FALSE, 1},
        {WM_TIMER, 1, 0, FALSE, 1},
    };
    for (const Case& c : cases) {
        // Starts TRUE so a FALSE can only come from ReflectNotification clearing it.
        BOOL handled = TRUE;
        const LRESULT result =
            ATL::ReflectNotification(parent, c.message, c.wParam, c.lParam, handled);
        EXPECT_EQ(handled, c.handled) << std::hex << c.message;
        EXPECT_EQ(result, c.result) << std::hex << c.message;
    }
}

TEST(WindowImpl, CenterWindowCentresOverAVisibleOwnerElseInTheWorkArea)
{
    // MONITORINFO needs cbSize set before the call, done here through its first member.
    MONITORINFO monitor{sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;

    CTestWindow owner;
    const RECT ownerRect = {100, 100, 500, 400};
    ASSERT_NE(owner.Create(nullptr, &ownerRect, nullptr, WS_POPUP), nullptr);
    CTestWindow dialog;
    const RECT dialogRect = {0, 0, 200, 100};
    ASSERT_NE(dialog.Create(owner, &dialogRect, nullptr, WS_POPUP), nullptr);

    // The owner is hidden: the work area.
    RECT placed;
    // The owner was created without WS_VISIBLE, so the dialog is centred in the work area.
    ASSERT_TRUE(dialog.CenterWindow());
    dialog.GetWindowRect(&placed);
    EXPECT_EQ(placed.left, work.left + (work.right - work.left - 200) / 2);
    EXPECT_EQ(placed.top, work.top + (work.bottom - work.top - 100) / 2);

    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(dialog.CenterWindow());
    dialog.GetWindowRect(&placed);
    // The owner is 400 by 300 at (100, 100); centring 200 by 100 gives left 100 + (400 - 200) / 2
    // = 200 and top 100 + (300 - 100) / 2 = 200.
    EXPECT_EQ(placed.left, 200);
    EXPECT_EQ(placed.top, 200);
    EXPECT_EQ(placed.right - placed.left, 200);

    // Over an owner at the edge, the window stays inside the work area.
    owner.MoveWindow(work.left - 300, work.top - 250, 400, 300);
    ASSERT_TRUE(dialog.CenterWindow());
    dialog.GetWindowRect(&placed);
    EXPECT_EQ(placed.left, work.left);
    EXPECT_EQ(placed.top, work.top);
}

} // namespace
