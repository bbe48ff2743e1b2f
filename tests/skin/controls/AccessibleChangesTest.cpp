#include "skin/core/VxDialogView.h"

#include "tests/skin/controls/HeardEvents.h"
#include "tests/skin/controls/OwnedViewSupport.h"
#include "tests/support/AccessProbe.h"
#include "tests/support/AccessibleClient.h"
#include "tests/support/KeyInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A clock, a text shown later, links with safe and unsafe addresses, and
// tabs whose pages hold different elements.
constexpr char kLayer[] = R"(<layer>
  <body>
    <button id="10" pos="10,10,70,40">立即</button>
    <link id="12" pos="80,10,140,30" href="https://example.test/a">网页</link>
    <link id="13" pos="150,10,210,30" href="file:///C:/windows/system32/calc.exe">文件</link>
    <link id="14" pos="220,10,280,30" href="cmd.exe /c calc">命令</link>
    <text id="20" pos="10,50,100,70">12:00:00</text>
    <text id="21" pos="110,50,200,70" show="0">后来</text>
    <tabctrl id="16" pos="10,80,300,190" tabwidth="40" tabheight="20">
      <tab title="甲"><text pos="0,30,80,50">第一页</text></tab>
      <tab title="乙"><text pos="0,30,80,50">第二页</text><button id="17" pos="90,30,150,55">第二钮</button></tab>
    </tabctrl>
  </body>
</layer>)";

// Child ids before anything changes.
constexpr long kNowChild = 1;
constexpr long kWebLinkChild = 2;
constexpr long kClockChild = 5;

// Pumps messages until 'done' (a screen reader in another process calls in
// through them) or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 20) {
        if (done())
            return true;
        PumpMessagesFor(20);
    }
    return done();
}

// The element focus events, the view's own left out.
std::vector<LONG> FocusedChildren()
{
    std::vector<LONG> focused;
    for (const HeardEvent& e : Heard(EVENT_OBJECT_FOCUS))
        if (e.childId != CHILDID_SELF)
            focused.push_back(e.childId);
    return focused;
}

// The addresses the view handed on to be opened.
class RecordingLauncher : public IVxLinkLauncher
{
public:
    HRESULT Launch(const std::wstring& address) override
    {
        launched.push_back(address);
        return S_OK;
    }
    std::vector<std::wstring> launched;
};

// A view over a shown parent with an out-of-context event hook on this
// process, as a screen reader in another process would listen.
class AccessibleChanges : public OwnedView
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        Open("<skins/>", "<style/>", kLayer, kWidth, kHeight);
        m_view.SetLinkLauncher(m_launcher);
        ::ShowWindow(m_parent, SW_SHOW);
        PumpMessagesFor(30);
        g_heard.clear();
        g_heardWindow = m_view;
        m_hook = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Listen, ::GetCurrentProcessId(),
                                   0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(m_hook, nullptr);
    }
    void TearDown() override
    {
        if (m_hook != nullptr)
            ::UnhookWinEvent(m_hook);
        OwnedView::TearDown();
        ::CoUninitialize();
    }
    // Moves the mouse onto an element and clicks it.
    void ClickElement(int id)
    {
        const RECT rect = m_view.FindChildByCmdID(id)->GetRect();
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    HWINEVENTHOOK m_hook = nullptr;
    RecordingLauncher m_launcher;
};

TEST_F(AccessibleChanges, ATabSwitchOrAShownElementRenumbersTheChildrenAndSaysSo)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    const long before = client.ChildCount();
    EXPECT_EQ(client.FindByName(L"第一页"), before);

    // The second page: its text and its button replace the first page's
    // text. A screen reader in another process hears it too, and the new
    // list is there when it asks.
    GiveKeyboardTo(m_parent, m_view);
    m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(16)->GetHandle());
    AccessProbe probe(L"reorder");
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(PumpUntil([&] { return probe.Printed("ready"); }, 10000));
    g_heard.clear();
    TypeKey(VK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return probe.Ended(); }, 10000)) << probe.Output();
    EXPECT_EQ(probe.Lines("hide") + probe.Lines("show") + probe.Lines("reorder"),
              "hide " + std::to_string(before) + "\nshow " + std::to_string(before) + "\nshow " +
                  std::to_string(before + 1) + "\nreorder " + std::to_string(before + 1) + "\n");
    EXPECT_EQ(client.ChildCount(), before + 1);
    EXPECT_EQ(client.FindByName(L"第一页"), 0);
    EXPECT_EQ(Heard(EVENT_OBJECT_REORDER),
              (std::vector<HeardEvent>{{EVENT_OBJECT_REORDER, CHILDID_SELF}}));
    EXPECT_EQ(Heard(EVENT_OBJECT_HIDE),
              (std::vector<HeardEvent>{{EVENT_OBJECT_HIDE, static_cast<LONG>(before)}}));
    EXPECT_EQ(Heard(EVENT_OBJECT_SHOW), (std::vector<HeardEvent>{
                                            {EVENT_OBJECT_SHOW, client.FindByName(L"第二页")},
                                            {EVENT_OBJECT_SHOW, client.FindByName(L"第二钮")},
                                        }));

    // A hidden text shown: one more child, in its place in the layout.
    g_heard.clear();
    CVxWindow* later = m_view.FindChildByCmdID(21);
    SendElementMessage(later, WM_SHOWWINDOW, TRUE, 0);
    m_view.RedrawElement(later, true);
    PumpMessagesFor(100);
    EXPECT_EQ(client.FindByName(L"后来"), kClockChild + 1);
    EXPECT_EQ(Heard(EVENT_OBJECT_SHOW),
              (std::vector<HeardEvent>{{EVENT_OBJECT_SHOW, kClockChild + 1}}));
    EXPECT_EQ(Heard(EVENT_OBJECT_REORDER).size(), 1u);

    // Repaints that change nothing say nothing.
    g_heard.clear();
    m_view.RedrawAll();
    m_view.SetItemText(20, L"12:00:01");
    PumpMessagesFor(100);
    EXPECT_TRUE(Heard(EVENT_OBJECT_REORDER).empty());
    EXPECT_TRUE(Heard(EVENT_OBJECT_SHOW).empty());
}

TEST_F(AccessibleChanges, SelectingAnElementAnnouncesItOnceAndReadingMovesNothing)
{
    // The keyboard is elsewhere (on the parent), the focus on the button.
    GiveKeyboardTo(m_parent, m_parent);
    m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(10)->GetHandle());
    PumpMessagesFor(50);
    g_heard.clear();

    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(kWebLinkChild)), S_OK);
    PumpMessagesFor(80);
    EXPECT_EQ(::GetFocus(), m_view.m_hWnd);
    EXPECT_EQ(FocusedChildren(), std::vector<LONG>{kWebLinkChild});

    // Selecting while the view has the keyboard: again once.
    g_heard.clear();
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(kNowChild)), S_OK);
    PumpMessagesFor(80);
    EXPECT_EQ(FocusedChildren(), std::vector<LONG>{kNowChild});

    // The focused button is disabled behind the focus's back: questions
    // about the focus and the states answer without passing the focus on.
    g_heard.clear();
    CVxWindow* now = m_view.FindChildByCmdID(10);
    now->ModifyState(kVxStateDisabled, 0);
    VARIANT focus;
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, CHILDID_SELF);
    for (long id = 1; id <= client.ChildCount(); ++id)
        EXPECT_EQ(client.State(id) & STATE_SYSTEM_FOCUSED, 0) << id;
    PumpMessagesFor(80);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(m_view.GetKeyboardFocus().PeekFocused(), nullptr);
    now->ModifyState(0, kVxStateDisabled);
    EXPECT_EQ(m_view.GetKeyboardFocus().PeekFocused(), now);
}

TEST_F(AccessibleChanges, ADisabledTopLevelWindowDisablesEveryElement)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    ASSERT_EQ(client.State(kNowChild) & STATE_SYSTEM_UNAVAILABLE, 0);

    // What a modal window does to its owner.
    ::EnableWindow(m_parent, FALSE);
    for (long id = 1; id <= client.ChildCount(); ++id) {
        EXPECT_EQ(client.State(id) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE),
                  STATE_SYSTEM_UNAVAILABLE)
            << id;
        EXPECT_NE(client.DoDefaultAction(id), S_OK) << id;
    }
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(kNowChild)), E_FAIL);
    // A request that was already on its way, and the keyboard's click, do
    // nothing either.
    m_view.PostMessage(VXM_DODEFAULTACTION, m_view.FindChildByCmdID(10)->GetHandle());
    m_view.GetKeyboardFocus().Click(m_view.FindChildByCmdID(10)->GetHandle());
    PumpMessagesFor(80);
    EXPECT_TRUE(m_log.commands.empty());
    EXPECT_TRUE(m_log.presses.empty());

    ::EnableWindow(m_parent, TRUE);
    EXPECT_EQ(client.State(kNowChild) & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(client.DoDefaultAction(kNowChild), S_OK);
    PumpMessagesFor(80);
    EXPECT_EQ(m_log.commands, std::vector<UINT>{10});
}

TEST_F(AccessibleChanges, AnAlertIsADialogDescribedByItsTextsAndSaysWhenItAppears)
{
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    EXPECT_EQ(client.Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);

    m_view.SetAlert(true);
    m_view.AnnounceAlert();
    PumpMessagesFor(80);
    EXPECT_EQ(client.Role(CHILDID_SELF), ROLE_SYSTEM_DIALOG);
    BSTR description = nullptr;
    ASSERT_EQ(client->get_accDescription(AccessibleClient::Child(CHILDID_SELF), &description),
              S_OK);
    EXPECT_EQ(std::wstring(description), L"12:00:00\n第一页");
    ::SysFreeString(description);
    EXPECT_EQ(Heard(EVENT_SYSTEM_ALERT),
              (std::vector<HeardEvent>{{EVENT_SYSTEM_ALERT, CHILDID_SELF}}));

    // A hidden view says nothing.
    g_heard.clear();
    ::ShowWindow(m_parent, SW_HIDE);
    m_view.AnnounceAlert();
    PumpMessagesFor(50);
    EXPECT_TRUE(Heard(EVENT_SYSTEM_ALERT).empty());
}

TEST_F(AccessibleChanges, OnlyWebLinksAreOpenedByMouseKeyboardOrScreenReader)
{
    for (const int id : {12, 13, 14})
        ClickElement(id);
    AccessibleClient client(m_view);
    ASSERT_TRUE(client);
    for (const wchar_t* name : {L"网页", L"文件", L"命令"})
        EXPECT_EQ(client.DoDefaultAction(client.FindByName(name)), S_OK);
    PumpMessagesFor(80);
    GiveKeyboardTo(m_parent, m_view);
    for (const int id : {12, 13, 14}) {
        m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(id)->GetHandle());
        TypeKey(VK_RETURN);
        PumpMessagesFor(50);
    }
    EXPECT_EQ(m_launcher.launched, std::vector<std::wstring>(3, L"https://example.test/a"));
}

TEST_F(AccessibleChanges, TheLastTextChangeHeldBackIsAnnouncedWhenTheQuietPeriodEnds)
{
    // A clock ticking: the first change is heard at once, the rest are held.
    m_view.SetItemText(20, L"12:00:01");
    m_view.SetItemText(20, L"12:00:02");
    m_view.SetItemText(20, L"12:00:03");
    PumpMessagesFor(100);
    EXPECT_EQ(Heard(EVENT_OBJECT_NAMECHANGE),
              (std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, kClockChild}}));
    // The throttle's interval, then once more for the latest text.
    PumpMessagesFor(VxNameChangeThrottle::kInterval + 300);
    EXPECT_EQ(Heard(EVENT_OBJECT_NAMECHANGE),
              (std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, kClockChild},
                                       {EVENT_OBJECT_NAMECHANGE, kClockChild}}));
    AccessibleClient client(m_view);
    EXPECT_EQ(client.Name(kClockChild), L"12:00:03");
}

} // namespace
