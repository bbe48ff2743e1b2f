/*
 * Tests that a CVxDialogView shows its skin elements to a screen reader through an accessible
 * client. They cover the list of children with role, name, state and screen location, default
 * actions, hit testing, navigation, focus by request, the win events raised on changes, and the
 * answers once the window is gone. SetUp opens kLayer in a shown parent, disables element 11,
 * checks element 13 and gives the keyboard to the view. Child ids are 1-based positions in
 * kChildren's order, so changing the layout means updating kChildren and the kXxxChild constants
 * together. Default actions are carried out from the view's message loop, so tests pump messages
 * before they look at m_log.
 */
#include "skin/core/VxDialogView.h"

#include "tests/skin/controls/HeardEvents.h"
#include "tests/skin/controls/OwnedViewSupport.h"
#include "tests/support/AccessibleClient.h"
#include "tests/support/KeyInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With no skin images and no styles defined, only the layout below decides what the children are.
constexpr char kSkins[] = "<skins/>";
constexpr char kStyles[] = "<style/>";

// These are the view's client width and height. The empty-space hit test at 310,190 lies just
// inside them.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// One element of each kind with its text or "accname"; a hidden text, a
// line and the containers are no objects for a screen reader.
constexpr char kLayer[] = R"(<layer>
  <header height="30">
    <text id="20" pos="0,0,60,20">标题</text>
    <imgbtn pos="70,0,90,20"/>
    <imgbtn id="1" pos="200,0,220,20" accname="关闭"/>
  </header>
  <body>
    <button id="10" pos="10,10,70,40" tip="现在就做">立即</button>
    <button id="11" pos="80,10,140,40">停用</button>
    <link id="12" pos="10,50,70,70" href="about:blank">链接</link>
    <check id="13" pos="80,50,140,70">选项</check>
    <radio id="14" pos="150,50,210,70">单选</radio>
    <img pos="220,50,240,70" accname="钟"/>
    <progress pos="10,80,200,95"/>
    <text pos="220,80,300,95" show="0">隐藏</text>
    <line pos="10,100,300,101"/>
    <dlg pos="10,110,190,140"><text id="21" pos="0,0,80,20">内层</text></dlg>
    <tabctrl id="16" pos="200,100,300,160" tabwidth="40" tabheight="20">
      <tab title="甲"/><tab title="乙"/>
    </tabctrl>
  </body>
</layer>)";

// One row for each accessible child, with child id n at index n-1.
struct Expected
{
    LONG role;
    const wchar_t* name;
    LONG states; // of those checked below
};
// There are twelve rows. The unnamed imgbtn and the progress bar have empty names, and the tab
// control is one child named after its current tab. Row 5 expects unavailable because SetUp
// disables item 11, and row 7 expects checked because SetUp clicks item 13.
const Expected kChildren[] = {
    {ROLE_SYSTEM_STATICTEXT, L"标题", STATE_SYSTEM_READONLY},
    {ROLE_SYSTEM_GRAPHIC, L"", 0},
    {ROLE_SYSTEM_PUSHBUTTON, L"关闭", STATE_SYSTEM_FOCUSABLE},
    {ROLE_SYSTEM_PUSHBUTTON, L"立即", STATE_SYSTEM_FOCUSABLE},
    {ROLE_SYSTEM_PUSHBUTTON, L"停用", STATE_SYSTEM_UNAVAILABLE},
    {ROLE_SYSTEM_LINK, L"链接", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED},
    {ROLE_SYSTEM_CHECKBUTTON, L"选项", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED},
    {ROLE_SYSTEM_RADIOBUTTON, L"单选", STATE_SYSTEM_FOCUSABLE},
    {ROLE_SYSTEM_GRAPHIC, L"钟", 0},
    {ROLE_SYSTEM_PROGRESSBAR, L"", 0},
    {ROLE_SYSTEM_STATICTEXT, L"内层", STATE_SYSTEM_READONLY},
    {ROLE_SYSTEM_PAGETAB, L"甲", STATE_SYSTEM_FOCUSABLE},
};
// Each child's state is masked with these bits before it is compared. No row expects FOCUSED or
// PRESSED, so no child may be focused or pressed when the list is first read.
constexpr LONG kCheckedStates = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE |
                                STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_LINKED |
                                STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PRESSED;

// Child ids in the list above.
constexpr long kTitleChild = 1;
// The unnamed imgbtn still counts as child 2, which puts the close button at 3.
constexpr long kCloseChild = 3;
constexpr long kNowChild = 4;
constexpr long kDisabledChild = 5;
constexpr long kLinkChild = 6;
constexpr long kCheckChild = 7;
// The text inside the dlg container is a direct child, and the container itself is not one.
constexpr long kInnerTextChild = 11;
constexpr long kTabsChild = 12;

class AccessibleView : public OwnedView
{
protected:
    // COM must be initialized before any AccessibleClient is made. TearDown uninitializes it only
    // after the view is gone.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        Open(kSkins, kStyles, kLayer, kWidth, kHeight);
        // This makes child 5 unavailable from the start.
        m_view.EnableItem(11, false);
        // A button-up alone toggles the check box, so child 7 starts checked and its default
        // action reads as clearing the mark.
        SendElementMessage(m_view.FindChildByCmdID(13), WM_LBUTTONUP, 0, 0); // checked
        ::ShowWindow(m_parent, SW_SHOW);
        // Giving the keyboard to the view lets the typed Tab, Space and arrow keys in the tests
        // reach it.
        GiveKeyboardTo(m_parent, m_view);
        PumpMessagesFor(30);
    }
    void TearDown() override
    {
        OwnedView::TearDown();
        ::CoUninitialize();
    }
};

TEST_F(AccessibleView, ListsTheVisibleElementsWithRoleNameStateAndScreenLocation)
{
    AccessibleClient client(m_view);
    // The client's result is printed in hex when the accessible object could not be obtained.
    ASSERT_TRUE(client) << std::hex << client.Result();

    // The view itself is the system's client object.
    EXPECT_EQ(client.Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    CComRef<IDispatch> parent;
    EXPECT_EQ(client->get_accParent(parent.Receive()), S_OK);
    EXPECT_TRUE(parent);

    // The loop below maps id n to kChildren[n-1], so the two counts must match first.
    ASSERT_EQ(client.ChildCount(), static_cast<long>(std::size(kChildren)));
    for (long id = 1; id <= client.ChildCount(); ++id) {
        const Expected& expected = kChildren[id - 1];
        EXPECT_EQ(client.Role(id), expected.role) << id;
        EXPECT_EQ(client.Name(id), expected.name) << id;
        EXPECT_EQ(client.State(id) & kCheckedStates, expected.states) << id;
        CComRef<IDispatch> child;
        // Children are simple elements, not objects of their own. get_accChild answers S_FALSE,
        // and every property is read through the view with a child id.
        EXPECT_EQ(client->get_accChild(AccessibleClient::Child(id), child.Receive()), S_FALSE);
    }
    // Id 12 is a valid child, so E_POINTER comes from the null out-pointer alone.
    EXPECT_EQ(client->get_accChild(AccessibleClient::Child(12), nullptr), E_POINTER);
    // Id 13 is one past the twelve children.
    EXPECT_EQ(client.Role(13), -1) << "a child past the last";

    // GetRect is in view client coordinates. MapWindowPoints with a null target turns both corners
    // into the screen coordinates that accLocation reports.
    RECT expected = m_view.FindChildByCmdID(13)->GetRect();
    ::MapWindowPoints(m_view, nullptr, reinterpret_cast<POINT*>(&expected), 2);
    const RECT location = client.Location(kCheckChild);
    EXPECT_TRUE(::EqualRect(&location, &expected));

    BSTR description = nullptr;
    // The description is the button's "tip" attribute.
    ASSERT_EQ(client->get_accDescription(AccessibleClient::Child(kNowChild), &description), S_OK);
    EXPECT_STREQ(description, L"现在就做");
    ::SysFreeString(description);

    // The tab key's focus, and a text that changed.
    TypeKey(VK_TAB);
    // The first Tab focuses the close button, the first focusable child. The title text and the
    // unnamed image are skipped.
    PumpMessagesFor(60);
    EXPECT_EQ(client.State(kCloseChild) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
    VARIANT focus;
    ASSERT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, kCloseChild);
    // The name is read live, so the new text shows without any pumping.
    m_view.SetItemText(21, L"新的");
    EXPECT_EQ(client.Name(kInnerTextChild), L"新的");
}

TEST_F(AccessibleView, TheDefaultActionClicksFromTheViewsMessageLoop)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    // The title text has no default action, which reads as an empty string.
    EXPECT_EQ(client.DefaultAction(kNowChild), L"按下");
    EXPECT_EQ(client.DefaultAction(kLinkChild), L"跳转");
    EXPECT_EQ(client.DefaultAction(kCheckChild), L"清除");
    EXPECT_EQ(client.DefaultAction(kTitleChild), L"");

    ASSERT_EQ(client.DoDefaultAction(kNowChild), S_OK);
    EXPECT_TRUE(m_log.commands.empty()) << "clicked inside the screen reader's call";
    PumpMessagesFor(30);
    EXPECT_EQ(m_log.commands, (std::vector<UINT>{10}));
    EXPECT_EQ(m_log.presses, (std::vector<UINT>{10}));

    // No action where a click does nothing.
    EXPECT_EQ(client.DoDefaultAction(kDisabledChild), E_FAIL);
    // A static text has no action at all (DISP_E_MEMBERNOTFOUND), while an id beyond the children
    // is an invalid argument.
    EXPECT_EQ(client.DoDefaultAction(kTitleChild), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client.DoDefaultAction(99), E_INVALIDARG);
    // Nor for an element hidden before the request reaches the view.
    ASSERT_EQ(client.DoDefaultAction(kCheckChild), S_OK);
    // The check box is hidden after its request was accepted but before the pump runs it. When the
    // request runs, nothing is clicked, so the log still holds only 10.
    SendElementMessage(m_view.FindChildByCmdID(13), WM_SHOWWINDOW, FALSE, 0);
    PumpMessagesFor(30);
    EXPECT_EQ(m_log.commands, (std::vector<UINT>{10}));
}

TEST_F(AccessibleView, HitTestNavigationAndFocusByTheScreenReader)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);

    // Points are in view client coordinates, with the body starting below the 30-pixel header.
    // 100,90 falls in the check box at 80..140 across and 80..100 down.
    POINT inCheck = {100, 90};
    ::ClientToScreen(m_view, &inCheck);
    VARIANT hit;
    ASSERT_EQ(client->accHitTest(inCheck.x, inCheck.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, kCheckChild);
    POINT inInner = {20, 150};
    ::ClientToScreen(m_view, &inInner);
    ASSERT_EQ(client->accHitTest(inInner.x, inInner.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, kInnerTextChild) << "the text inside the container";
    // This point lies right of every element, so the hit is the view itself.
    POINT empty = {310, 190};
    ::ClientToScreen(m_view, &empty);
    ASSERT_EQ(client->accHitTest(empty.x, empty.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);

    VARIANT next;
    // The first child of the view is child 1.
    ASSERT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, AccessibleClient::Child(CHILDID_SELF), &next),
              S_OK);
    EXPECT_EQ(next.lVal, 1);
    ASSERT_EQ(client->accNavigate(NAVDIR_NEXT, AccessibleClient::Child(kNowChild), &next), S_OK);
    EXPECT_EQ(next.lVal, kDisabledChild);
    // Child 12 is the last child, so stepping past it gives S_FALSE and an empty VARIANT.
    EXPECT_EQ(client->accNavigate(NAVDIR_NEXT, AccessibleClient::Child(kTabsChild), &next),
              S_FALSE);
    EXPECT_EQ(next.vt, VT_EMPTY);

    // TAKEFOCUS moves the view's keyboard focus before this call returns, so no pumping is needed.
    // A disabled child is refused and the focus stays on the link.
    ASSERT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(kLinkChild)), S_OK);
    EXPECT_EQ(m_view.GetKeyboardFocus().GetFocused(), m_view.FindChildByCmdID(12));
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(kDisabledChild)),
              E_INVALIDARG);
    EXPECT_EQ(m_view.GetKeyboardFocus().GetFocused(), m_view.FindChildByCmdID(12));
}

TEST_F(AccessibleView, RaisesFocusStateAndThrottledNameEvents)
{
    // Clearing first and naming the view's window means only this view's events from here on are
    // collected. The hooked range from FOCUS to NAMECHANGE includes EVENT_OBJECT_STATECHANGE.
    g_heard.clear();
    g_heardWindow = m_view;
    // An out-of-context hook delivers events through this thread's messages, so they arrive only
    // while messages are pumped.
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, &Listen,
                          ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    TypeKey(VK_TAB);
    TypeKey(VK_TAB);
    PumpMessagesFor(80);
    // Disabling the focused button moves the focus on to the link, child 6, while child 5 is still
    // disabled. Enabling item 11 afterwards is a state change of child 5.
    m_view.EnableItem(10, false);
    m_view.EnableItem(10, false); // no change, no event
    m_view.EnableItem(11, true);
    // A clock: the second and third change within ten seconds stay unheard.
    m_view.SetItemText(20, L"12:00:01");
    // Only the first of these three clock changes is heard, because the rest fall inside the
    // throttle's interval.
    m_view.SetItemText(20, L"12:00:02");
    m_view.SetItemText(20, L"12:00:03");
    // Setting the text it already has raises no event.
    m_view.SetItemText(21, L"内层"); // the same text: no change
    PumpMessagesFor(80);
    // Space clears the check box's mark; an arrow renames the tab control.
    m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(13)->GetHandle());
    // Space clears child 7's mark, which is a state change.
    TypeKey(VK_SPACE);
    PumpMessagesFor(80);
    m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(16)->GetHandle());
    // The right arrow selects the second tab, which renames child 12.
    TypeKey(VK_RIGHT);
    PumpMessagesFor(80);
    ::UnhookWinEvent(hook);

    // Tab, Tab: the close button, then "立即"; disabling it moves the focus on.
    std::vector<LONG> focused;
    // Events for the view itself (CHILDID_SELF) are dropped, leaving only the element focus
    // changes.
    for (const HeardEvent& heard : Heard(EVENT_OBJECT_FOCUS))
        if (heard.childId != CHILDID_SELF)
            focused.push_back(heard.childId);
    EXPECT_EQ(focused,
              (std::vector<LONG>{kCloseChild, kNowChild, kLinkChild, kCheckChild, kTabsChild}));
    // The three state changes are child 4 disabled, child 5 enabled and child 7 cleared. The
    // repeated disable adds none.
    EXPECT_EQ(Heard(EVENT_OBJECT_STATECHANGE),
              (std::vector<HeardEvent>{{EVENT_OBJECT_STATECHANGE, kNowChild},
                                       {EVENT_OBJECT_STATECHANGE, kDisabledChild},
                                       {EVENT_OBJECT_STATECHANGE, kCheckChild}}));
    // The title is heard once, because of the throttle, and the tab control once.
    EXPECT_EQ(Heard(EVENT_OBJECT_NAMECHANGE),
              (std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, kTitleChild},
                                       {EVENT_OBJECT_NAMECHANGE, kTabsChild}}));
    AccessibleClient client(m_view);
    EXPECT_EQ(client.Name(kTabsChild), L"乙");
}

TEST_F(AccessibleView, AnObjectHeldPastItsViewFailsSafely)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    ASSERT_GT(client.ChildCount(), 0);
    ::DestroyWindow(m_parent);
    // The fixture no longer refers to the destroyed window.
    m_parent = nullptr;
    long count = 0;
    // The object the client still holds answers RPC_E_DISCONNECTED instead of reaching into the
    // destroyed view.
    EXPECT_EQ(client->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(client->accDoDefaultAction(AccessibleClient::Child(kNowChild)), RPC_E_DISCONNECTED);
    // The client is released here, while COM is still initialized, before TearDown calls
    // CoUninitialize.
    client.Release();
}

} // namespace
