#include "skin/core/VxDialogView.h"
#include "skin/core/VxNotify.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"
#include "tests/skin/core/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kButtonTag[] = "button";
constexpr char kImageButtonTag[] = "imgbtn";
constexpr char kRadioTag[] = "radio";

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Header 25 high with a plain element (50) and three kinds of control; body
// with a hover-coloured element (10), a link-styled one (11) and one without
// id; footer 13 high. In a 490 x 310 view: element 10 covers (10,35)-(110,85),
// 11 (120,35)-(220,85), the one without id (230,35)-(330,85).
const char kLayer[] = R"(<layer title="View">
  <header crbg="FF0000" height="25">
    <dlg id="50" pos="0,0,20,20" crbg="00FF00"/>
    <button id="51" pos="30,0,50,20"/>
    <radio id="52" pos="60,0,80,20"/>
    <imgbtn id="53" pos="90,0,110,20"/>
  </header>
  <body crbg="FFFFFF">
    <dlg id="10" class="hoverbg" pos="10,10,110,60" tip="first"/>
    <dlg id="11" class="linktext" pos="120,10,220,60"/>
    <dlg class="hoverbg" pos="230,10,330,60"/>
  </body>
  <footer crbg="0000FF" height="13"/>
</layer>)";

// What the view's parent received.
struct Notice
{
    // The WM_NOTIFY wParam, which the view sets to its own control id.
    WPARAM wParam;
    HWND from;
    UINT_PTR idFrom;
    UINT code;
    // Zero for VXNM_ELEMENT notices, which carry no item.
    UINT itemId;
    std::string itemClass;
};

std::vector<Notice> g_notices;
std::vector<WPARAM> g_sysCommands;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        // Every notice is recorded. The item id is read from VxCommandNotify for commands, and
        // from VxItemNotify for every code except VXNM_ELEMENT.
        Notice notice = {wParam, header.hwndFrom, header.idFrom, header.code, 0, {}};
        if (header.code == VXNM_COMMAND) {
            const auto& command = *reinterpret_cast<const VxCommandNotify*>(lParam);
            notice.itemId = command.itemId;
            notice.itemClass = command.itemClass;
        } else if (header.code != VXNM_ELEMENT) {
            notice.itemId = reinterpret_cast<const VxItemNotify*>(lParam)->itemId;
        }
        g_notices.push_back(notice);
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        // Recorded only: a real move would start the system's move loop.
        g_sysCommands.push_back(wParam);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Notices of one code, as (item id) lists.
std::vector<UINT> ItemIds(UINT code)
{
    // Keeps the notices' order, so tests can compare exact sequences.
    std::vector<UINT> ids;
    for (const Notice& notice : g_notices)
        if (notice.code == code)
            ids.push_back(notice.itemId);
    return ids;
}

// A view of 490 x 310 in a visible pop-up that records what the view tells
// it, with stand-ins for the button kinds of the header.
class DialogView : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // RegisterClassW's result is not checked; it can fail when an earlier test already
        // registered the class, and creating the window still works.
        WNDCLASSW parentClass = {};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = ::GetModuleHandleW(nullptr);
        parentClass.lpszClassName = L"VxViewTestParent";
        ::RegisterClassW(&parentClass);
        // The parent is a WS_POPUP without WS_VISIBLE, so it stays hidden, and its client area is
        // the whole 490 x 310.
        m_parent = ::CreateWindowExW(0, L"VxViewTestParent", L"", WS_POPUP, 0, 0, 490, 310, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        // Clears the records that an earlier test left in these globals.
        g_notices.clear();
        g_sysCommands.clear();
    }

    void TearDown() override { ::DestroyWindow(m_parent); }

    // Loads the layer and creates the view window over the whole parent.
    void Open(const char* layer = kLayer)
    {
        ASSERT_TRUE(m_view.LoadLayer(layer));
        const RECT rect = {0, 0, 490, 310};
        ASSERT_NE(m_view.Create(m_parent, &rect, L"View", 0, 0, kVxDialogViewId), nullptr);
        // Drops notices caused by creation, so that tests count only those caused by their own
        // input.
        g_notices.clear();
    }

    // Point packs the client coordinates into the lParam of a mouse message; wParam stays 0, so no
    // buttons or keys are reported held.
    LRESULT Send(UINT message, int x, int y) { return m_view.SendMessage(message, 0, Point(x, y)); }

    DWORD StateOf(int id)
    {
        CVxWindow* element = m_view.FindChildByCmdID(id);
        // Returns all bits set when no element has the id.
        return element != nullptr ? element->GetState() : 0xFFFFFFFF;
    }

    ScopedElementMaker m_buttons{kButtonTag, &MakeElement<CTaggedElement<kButtonTag>>};
    ScopedElementMaker m_imageButtons{kImageButtonTag,
                                      &MakeElement<CTaggedElement<kImageButtonTag>>};
    ScopedElementMaker m_radios{kRadioTag, &MakeElement<CTaggedElement<kRadioTag>>};
    HWND m_parent = nullptr;
    CVxDialogView m_view;
};

TEST_F(DialogView, LoadLayerRefusesWhatIsNoLayerAndKeepsNothingOfIt)
{
    ASSERT_TRUE(m_view.LoadLayer(kLayer));
    ASSERT_NE(m_view.FindChildByCmdID(10), nullptr);

    std::string nested = "<layer><body>";
    for (int i = 0; i < 5000; ++i)
        nested += "<dlg>";
    // Empty text, a cut-off attribute, a root with different case, a panel as root, plain text,
    // nesting 5000 deep and null. Each must fail.
    const char* bad[] = {
        "",
        "<layer title=\"cut",
        "<Layer><body/></Layer>",
        "<header height=\"25\"/>",
        "not xml at all",
        nested.c_str(),
        nullptr,
    };
    for (const char* text : bad) {
        EXPECT_FALSE(m_view.LoadLayer(text)) << (text != nullptr ? text : "null");
        // A failed load also discards the layer loaded before it: no panels, no element 10 and the
        // default style.
        EXPECT_FALSE(m_view.IsLayerLoaded());
        EXPECT_FALSE(m_view.IsHeaderLoaded() || m_view.IsBodyLoaded() || m_view.IsFooterLoaded());
        EXPECT_EQ(m_view.FindChildByCmdID(10), nullptr);
        EXPECT_EQ(m_view.GetLayer().style, VxLayerSettings::kDefaultStyle);
    }

    // A layer without panels loads; nothing in it can be found.
    ASSERT_TRUE(m_view.LoadLayer(R"(<layer title="empty"><div><body/></div></layer>)"));
    EXPECT_TRUE(m_view.IsLayerLoaded());
    EXPECT_FALSE(m_view.IsHeaderLoaded() || m_view.IsBodyLoaded() || m_view.IsFooterLoaded());
    EXPECT_EQ(m_view.FindChildByCmdID(0), nullptr);
    EXPECT_EQ(m_view.GetLayer().title, L"empty");
}

TEST_F(DialogView, PanelsShareTheClientAreaByTheHeightsOfHeaderAndFooter)
{
    struct Case
    {
        const char* layer;
        RECT header;
        RECT body;
        RECT footer;
    };
    const RECT none = {};
    // The header takes its height from the top, the footer from the bottom, and the body gets what
    // is left. For example, 310 - 13 = 297 is where the footer starts.
    const Case cases[] = {
        {R"(<layer><header height="25"/><body/><footer height="13"/></layer>)",
         {0, 0, 490, 25},
         {0, 25, 490, 297},
         {0, 297, 490, 310}},
        {R"(<layer><header height="25"/><body/></layer>)",
         {0, 0, 490, 25},
         {0, 25, 490, 310},
         none},
        {R"(<layer><footer height="13"/><body/></layer>)",
         none,
         {0, 0, 490, 297},
         {0, 297, 490, 310}},
        // The body's own height does not count; the panels' pos is the view's.
        {R"(<layer><header height="30" pos="5,5,10,10"/><body height="7" pos="1,1"/></layer>)",
         {0, 0, 490, 30},
         {0, 30, 490, 310},
         none},
    };
    // Creates the window once with an empty layer; each later LoadLayer lays out at once on the
    // existing 490 x 310 window.
    Open(R"(<layer/>)");
    for (const Case& c : cases) {
        ASSERT_TRUE(m_view.LoadLayer(c.layer)) << c.layer;
        if (m_view.IsHeaderLoaded()) {
            EXPECT_EQ(m_view.GetHeader().GetRect(), c.header) << c.layer;
        }
        EXPECT_EQ(m_view.GetBody().GetRect(), c.body) << c.layer;
        if (m_view.IsFooterLoaded()) {
            EXPECT_EQ(m_view.GetFooter().GetRect(), c.footer) << c.layer;
        }
    }

    // A new size lays the panels out again.
    ASSERT_TRUE(m_view.LoadLayer(cases[0].layer));
    // After resizing to 300 x 200 the footer starts at 200 - 13 = 187, and the body runs from 25
    // to 187.
    m_view.MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(m_view.GetFooter().GetRect(), (RECT{0, 187, 300, 200}));
    EXPECT_EQ(m_view.GetBody().GetRect(), (RECT{0, 25, 300, 187}));
}

TEST_F(DialogView, PaintsThePanelsThroughTheBackBuffer)
{
    Open();
    auto canvas = PrintWindowClient(m_view);
    // (10,10) is element 50 in the header, and (200,10) is the header itself. (60,60) is element
    // 10, not hovered. (400,200) is the body, and (400,305) and the last pixel are the footer.
    EXPECT_EQ(canvas->Pixel(10, 10), kGreen);
    EXPECT_EQ(canvas->Pixel(200, 10), kRed);
    EXPECT_EQ(canvas->Pixel(60, 60), kBlue);
    EXPECT_EQ(canvas->Pixel(400, 200), kWhite);
    EXPECT_EQ(canvas->Pixel(400, 305), kBlue);
    EXPECT_EQ(canvas->Pixel(489, 309), kBlue);

    // Without a back buffer (zero width) the view leaves the target alone.
    m_view.MoveWindow(0, 0, 0, 310);
    TestCanvas untouched(10, 10, RGB(1, 2, 3));
    m_view.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(untouched.DC()), PRF_CLIENT);
    EXPECT_TRUE(untouched.Untouched());
}

TEST_F(DialogView, OnlyTheDirtyRegionIsRenderedAgain)
{
    Open();
    PrintWindowClient(m_view);
    // The body turns green without asking for a repaint; then an element asks
    // for one rectangle.
    m_view.GetBody().SetAttribute("crbg", "00FF00", false);
    CVxWindow* element = m_view.FindChildByCmdID(10);
    // Asks for (300,100)-(340,150). Right and bottom are exclusive, so (339,149) turns green while
    // (340,120) and (320,150) keep the old white.
    EXPECT_EQ(element->NotifyInvalidateRect(RECT{300, 100, 340, 150}), 0);

    auto canvas = PrintWindowClient(m_view);
    EXPECT_EQ(canvas->Pixel(300, 100), kGreen);
    EXPECT_EQ(canvas->Pixel(339, 149), kGreen);
    EXPECT_EQ(canvas->Pixel(299, 100), kWhite);
    EXPECT_EQ(canvas->Pixel(340, 120), kWhite);
    EXPECT_EQ(canvas->Pixel(320, 150), kWhite);

    // Renders the whole view again, so the whole body now shows green.
    m_view.RedrawAll();
    canvas = PrintWindowClient(m_view);
    EXPECT_EQ(canvas->Pixel(400, 250), kGreen);
}

TEST_F(DialogView, APressAndReleaseOnTheSameElementIsACommand)
{
    Open();
    // Hover gives element 10 its hover state and its yellow hover colour.
    Send(WM_MOUSEMOVE, 50, 50);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateHover));
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(50, 50), kYellow);

    // A press adds the pressed bit and captures the mouse. The release clears that bit, raises the
    // command and releases the capture.
    Send(WM_LBUTTONDOWN, 50, 50);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateHover | kVxStatePressed));
    EXPECT_EQ(::GetCapture(), m_view.m_hWnd);
    Send(WM_LBUTTONUP, 50, 50);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateHover));
    EXPECT_EQ(::GetCapture(), nullptr);

    // Exactly three notices arrive, in order: hover, press and command. All carry item id 10. The
    // command also names the element's tag, and comes from the view with the view's id in both
    // idFrom and wParam.
    ASSERT_EQ(g_notices.size(), 3u);
    EXPECT_EQ(g_notices[0].code, VXNM_MOUSEHOVER);
    EXPECT_EQ(g_notices[1].code, VXNM_LBUTTONDOWN);
    const Notice& command = g_notices[2];
    EXPECT_EQ(command.code, VXNM_COMMAND);
    EXPECT_EQ(command.itemId, 10u);
    EXPECT_EQ(command.itemClass, "dlg");
    EXPECT_EQ(command.from, m_view.m_hWnd);
    EXPECT_EQ(command.idFrom, kVxDialogViewId);
    EXPECT_EQ(command.wParam, kVxDialogViewId);
    for (const Notice& notice : g_notices)
        EXPECT_EQ(notice.itemId, 10u);

    // An element without an id is pressed but raises no command.
    g_notices.clear();
    // The element without an id gets a press notice with item id 0 but never a command.
    Send(WM_MOUSEMOVE, 250, 50);
    Send(WM_LBUTTONDOWN, 250, 50);
    Send(WM_LBUTTONUP, 250, 50);
    EXPECT_TRUE(ItemIds(VXNM_COMMAND).empty());
    EXPECT_EQ(ItemIds(VXNM_LBUTTONDOWN), std::vector<UINT>{0});
}

TEST_F(DialogView, MovingOffBeforeTheReleaseCancelsTheClickAndMovingBackRestoresIt)
{
    Open();
    Send(WM_MOUSEMOVE, 50, 50);
    Send(WM_LBUTTONDOWN, 50, 50);
    // Leaving while pressed keeps element 10 pressed but drops its hover, moves the hover to 11
    // and sends one leave notice for 10.
    Send(WM_MOUSEMOVE, 150, 50);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStatePressed));
    EXPECT_EQ(StateOf(11), static_cast<DWORD>(kVxStateHover));
    EXPECT_EQ(ItemIds(VXNM_MOUSELEAVE), std::vector<UINT>{10});
    // Releasing away from the pressed element clears its state without a command.
    Send(WM_LBUTTONUP, 150, 50);
    EXPECT_EQ(StateOf(10), 0u);
    EXPECT_TRUE(ItemIds(VXNM_COMMAND).empty());
    // The hover look of the pressed element was removed at once.
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(50, 50), kBlue);

    // Leaving and coming back before the release still counts as a click on element 10.
    Send(WM_MOUSEMOVE, 50, 50);
    Send(WM_LBUTTONDOWN, 50, 50);
    Send(WM_MOUSEMOVE, 400, 200);
    Send(WM_MOUSEMOVE, 60, 60);
    Send(WM_LBUTTONUP, 60, 60);
    EXPECT_EQ(ItemIds(VXNM_COMMAND), std::vector<UINT>{10});
}

TEST_F(DialogView, ACaptureTakenAwayMidPressEndsThePressAndTheNextPressWorks)
{
    Open();
    Send(WM_MOUSEMOVE, 50, 50);
    Send(WM_LBUTTONDOWN, 50, 50);
    ASSERT_EQ(::GetCapture(), m_view.m_hWnd);

    // Another window takes the mouse: the view hears WM_CAPTURECHANGED.
    ::SetCapture(m_parent);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateHover));
    EXPECT_EQ(m_view.GetPressedElement(), 0u);
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(50, 50), kYellow);
    ::ReleaseCapture();
    // A release that still arrives is no click.
    Send(WM_LBUTTONUP, 50, 50);
    EXPECT_TRUE(ItemIds(VXNM_COMMAND).empty());

    g_notices.clear();
    // A new press captures again and completes a normal click.
    Send(WM_LBUTTONDOWN, 50, 50);
    EXPECT_EQ(::GetCapture(), m_view.m_hWnd);
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateHover | kVxStatePressed));
    Send(WM_LBUTTONUP, 50, 50);
    EXPECT_EQ(ItemIds(VXNM_LBUTTONDOWN), std::vector<UINT>{10});
    EXPECT_EQ(ItemIds(VXNM_COMMAND), std::vector<UINT>{10});
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DialogView, ADisabledElementGetsNoHoverNoPressAndTheArrowCursor)
{
    Open();
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);

    // Over element 11, whose class is linktext, WM_SETCURSOR sets the hand cursor.
    Send(WM_MOUSEMOVE, 150, 50);
    m_view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view.m_hWnd),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hand);

    ASSERT_TRUE(m_view.EnableItem(11, false));
    g_notices.clear();
    Send(WM_MOUSEMOVE, 160, 50);
    EXPECT_EQ(StateOf(11), static_cast<DWORD>(kVxStateDisabled));
    // A disabled element still sends a hover notice but gets only the disabled state, and
    // WM_SETCURSOR returns 1 with the arrow cursor.
    EXPECT_EQ(ItemIds(VXNM_MOUSEHOVER), std::vector<UINT>{11});
    EXPECT_EQ(m_view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view.m_hWnd),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
    EXPECT_EQ(::GetCursor(), arrow);
    Send(WM_LBUTTONDOWN, 160, 50);
    Send(WM_LBUTTONUP, 160, 50);
    // A press on a disabled element raises no press notice, no command and no capture.
    EXPECT_TRUE(ItemIds(VXNM_LBUTTONDOWN).empty());
    EXPECT_TRUE(ItemIds(VXNM_COMMAND).empty());
    EXPECT_EQ(::GetCapture(), nullptr);

    // A disabled container disables what is inside it.
    ASSERT_TRUE(m_view.EnableItem(11, true));
    // Disabling the body is enough for its child element 10 to get no hover.
    m_view.GetBody().ModifyState(kVxStateDisabled, 0);
    Send(WM_MOUSEMOVE, 50, 50);
    EXPECT_EQ(StateOf(10), 0u);
}

TEST_F(DialogView, EnableItemAndSetItemTextWorkByIdAndRepaint)
{
    Open();
    Send(WM_MOUSEMOVE, 50, 50);
    // Disabling repaints at once: the hover colour is gone and the hover bit is dropped.
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(50, 50), kYellow);
    ASSERT_TRUE(m_view.EnableItem(10, false));
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStateDisabled));
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(50, 50), kBlue);
    ASSERT_TRUE(m_view.EnableItem(10, true));
    EXPECT_EQ(StateOf(10), 0u);

    // The pressed bit survives disabling.
    m_view.FindChildByCmdID(10)->ModifyState(kVxStatePressed, 0);
    ASSERT_TRUE(m_view.EnableItem(10, false));
    EXPECT_EQ(StateOf(10), static_cast<DWORD>(kVxStatePressed | kVxStateDisabled));

    ASSERT_TRUE(m_view.SetItemText(50, L"text"));
    EXPECT_EQ(m_view.FindChildByCmdID(50)->GetInnerText(), L"text");

    // Unknown ids change and repaint nothing.
    ::ValidateRect(m_view, nullptr);
    EXPECT_FALSE(m_view.SetItemText(4242, L"x"));
    EXPECT_FALSE(m_view.EnableItem(4242, false));
    RECT update = {};
    EXPECT_FALSE(::GetUpdateRect(m_view, &update, FALSE));
}

TEST_F(DialogView, LeavingTheViewSendsOneMouseLeaveWithThePressedElseTheHoveredId)
{
    Open();
    struct Case
    {
        const char* what;
        POINT hover;
        POINT press;
        UINT expected;
    };
    // Points with x below 0 skip hover or press. The last case presses element 10 and then moves
    // onto element 11.
    const Case cases[] = {
        {"nothing", {-1, -1}, {-1, -1}, 0},
        {"hovered", {50, 50}, {-1, -1}, 10},
        {"pressed then moved on", {50, 50}, {150, 50}, 10},
    };
    for (const Case& c : cases) {
        if (c.hover.x >= 0)
            Send(WM_MOUSEMOVE, c.hover.x, c.hover.y);
        if (c.press.x >= 0) {
            Send(WM_LBUTTONDOWN, c.hover.x, c.hover.y);
            Send(WM_MOUSEMOVE, c.press.x, c.press.y);
        }
        g_notices.clear();
        m_view.SendMessage(WM_MOUSELEAVE);
        // Exactly one leave notice arrives. It carries the pressed element's id if there is one,
        // else the hovered element's id, else 0.
        EXPECT_EQ(ItemIds(VXNM_MOUSELEAVE), std::vector<UINT>{c.expected}) << c.what;
        EXPECT_EQ(g_notices.size(), 1u) << c.what;
        // A leave clears both the hover and the pressed element.
        EXPECT_EQ(m_view.GetHoverElement(), 0u) << c.what;
        EXPECT_EQ(m_view.GetPressedElement(), 0u) << c.what;
        EXPECT_EQ(StateOf(10) & (kVxStateHover | kVxStatePressed), 0u) << c.what;
        // Releases at a body point clear of every element, so the next case starts without a press
        // or capture.
        Send(WM_LBUTTONUP, 0, 200);
    }
}

TEST_F(DialogView, APressInTheHeaderMovesTheWindowUnlessItHitsAButton)
{
    Open();
    struct Case
    {
        const char* what;
        POINT point;
        bool moves;
    };
    // Points are in the 25-high header. Element 50, empty header and the radio start a window
    // move; only the button and imgbtn tags keep the press as an element press.
    const Case cases[] = {
        {"plain element", {10, 10}, true},  {"empty header", {300, 10}, true},
        {"button", {40, 10}, false},        {"radio", {70, 10}, true},
        {"image button", {100, 10}, false},
    };
    for (const Case& c : cases) {
        g_sysCommands.clear();
        g_notices.clear();
        Send(WM_LBUTTONDOWN, c.point.x, c.point.y);
        Send(WM_LBUTTONUP, c.point.x, c.point.y);
        // A move is sent to the parent as SC_MOVE | HTCAPTION. A press that moves the window
        // raises no press notice.
        EXPECT_EQ(g_sysCommands,
                  c.moves ? std::vector<WPARAM>{SC_MOVE | HTCAPTION} : std::vector<WPARAM>{})
            << c.what;
        EXPECT_EQ(ItemIds(VXNM_LBUTTONDOWN).size(), c.moves ? 0u : 1u) << c.what;
    }

    // A minimised host is not moved; a child layer's header is pressed.
    ::SetWindowLongW(m_parent, GWL_STYLE, ::GetWindowLongW(m_parent, GWL_STYLE) | WS_MINIMIZE);
    g_sysCommands.clear();
    Send(WM_LBUTTONDOWN, 300, 10);
    EXPECT_TRUE(g_sysCommands.empty());
    ::SetWindowLongW(m_parent, GWL_STYLE, ::GetWindowLongW(m_parent, GWL_STYLE) & ~WS_MINIMIZE);

    // In a child layer the header never moves the window. The press goes to the header's own id,
    // 7.
    ASSERT_TRUE(m_view.LoadLayer(R"(<layer child="1"><header height="25" id="7"/></layer>)"));
    g_notices.clear();
    Send(WM_LBUTTONDOWN, 300, 10);
    Send(WM_LBUTTONUP, 300, 10);
    EXPECT_TRUE(g_sysCommands.empty());
    EXPECT_EQ(ItemIds(VXNM_LBUTTONDOWN), std::vector<UINT>{7});
}

TEST_F(DialogView, ADoubleClickOnTheHeaderMaximisesAndRestoresOnlyAResizableLayer)
{
    Open(R"(<layer resize="1"><header height="25"><button pos="30,0,50,20"/></header></layer>)");
    // The first double-click maximises. The parent is then marked maximised, so the second
    // restores. The double-click on the button and the one in the body at (300,100) send nothing.
    Send(WM_LBUTTONDBLCLK, 300, 10);
    ::SetWindowLongW(m_parent, GWL_STYLE, ::GetWindowLongW(m_parent, GWL_STYLE) | WS_MAXIMIZE);
    Send(WM_LBUTTONDBLCLK, 300, 10);
    Send(WM_LBUTTONDBLCLK, 40, 10);
    Send(WM_LBUTTONDBLCLK, 300, 100);
    const std::vector<WPARAM> expected = {SC_MAXIMIZE | HTCAPTION, SC_RESTORE | HTCAPTION};
    EXPECT_EQ(g_sysCommands, expected);

    // A layer without resize ignores double-clicks on its header.
    ASSERT_TRUE(m_view.LoadLayer(R"(<layer><header height="25"/></layer>)"));
    g_sysCommands.clear();
    Send(WM_LBUTTONDBLCLK, 300, 10);
    EXPECT_TRUE(g_sysCommands.empty());
}

TEST_F(DialogView, ReloadingTheLayerForgetsElementsUnderTheMouse)
{
    Open();
    Send(WM_MOUSEMOVE, 50, 50);
    Send(WM_LBUTTONDOWN, 50, 50);
    // Reloading during a press forgets the hover and the press, and lays the panels out again at
    // once.
    ASSERT_TRUE(m_view.LoadLayer(kLayer));
    EXPECT_EQ(m_view.GetHoverElement(), 0u);
    EXPECT_EQ(m_view.GetBody().GetRect(), (RECT{0, 25, 490, 297}));
    g_notices.clear();
    Send(WM_LBUTTONUP, 50, 50);
    m_view.SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(ItemIds(VXNM_COMMAND).empty());
    // Nothing was pressed, so the release raises no command, and the leave notice carries id 0.
    EXPECT_EQ(ItemIds(VXNM_MOUSELEAVE), std::vector<UINT>{0});

    // Handles of deleted elements are ignored by every handler.
    Send(WM_MOUSEMOVE, 50, 50);
    ASSERT_TRUE(m_view.LoadLayer(R"(<layer><body/></layer>)"));
    Send(WM_LBUTTONUP, 50, 50);
    m_view.SendMessage(WM_SETCURSOR);
    m_view.SendMessage(WM_MOUSELEAVE);
}

TEST_F(DialogView, OneToolTipCarriesTheTipOfTheHoveredElement)
{
    Open();
    // One tooltip per view window, owned by the parent.
    const HWND toolTip = m_view.GetToolTip();
    ASSERT_NE(toolTip, nullptr);
    EXPECT_EQ(::GetWindow(toolTip, GW_OWNER), m_parent);

    auto tipText = [&] {
        wchar_t text[64] = {};
        TOOLINFOW tool = {};
        // TTTOOLINFOW_V2_SIZE is passed as the structure size, and TTM_GETTEXTW's wParam gives the
        // 64-character buffer size.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = m_view;
        tool.lpszText = text;
        ::SendMessageW(toolTip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    };
    Send(WM_MOUSEMOVE, 50, 50);
    EXPECT_EQ(tipText(), L"first");
    // Element 11 has no tip attribute, so the tip text becomes empty.
    Send(WM_MOUSEMOVE, 150, 50);
    EXPECT_EQ(tipText(), L"");

    // A second view window gets a tooltip of its own; the old one went with
    // the first.
    m_view.DestroyWindow();
    EXPECT_FALSE(::IsWindow(toolTip));
    EXPECT_EQ(m_view.GetToolTip(), nullptr);
    const RECT rect = {0, 0, 490, 310};
    ASSERT_NE(m_view.Create(m_parent, &rect, nullptr, 0, 0, kVxDialogViewId), nullptr);
    EXPECT_NE(m_view.GetToolTip(), nullptr);
    // Create on a view that already has a window returns the existing handle.
    EXPECT_EQ(m_view.Create(m_parent, &rect), m_view.m_hWnd);
}

TEST_F(DialogView, NotificationsFromElementsAndChildrenGoOnToTheParent)
{
    Open();
    // A notice from an element is passed on unchanged to the parent.
    NMHDR header = {m_view, 1000, VXNM_ELEMENT};
    m_view.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].code, VXNM_ELEMENT);
    // The view returns 0 for the wheel and 1 for WM_ERASEBKGND.
    EXPECT_EQ(m_view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0);
    EXPECT_EQ(m_view.SendMessage(WM_ERASEBKGND), 1);
}

} // namespace
