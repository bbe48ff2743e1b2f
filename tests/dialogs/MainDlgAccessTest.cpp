/*
 * Tests the main dialog as assistive software and the keyboard reach it. Each test queues steps on
 * the harness's ModalScript, and Run() enters the modal loop, where the steps are worked through
 * until one presses Esc and the dialog returns IDCANCEL. The steps act through an in-process
 * AccessibleClient over the view's window, through an AccessProbe listening from another process,
 * or by typing real keys. Every test but the first lets the single fake server answer before the
 * loop starts, so "立即同步" can become usable. Most tests then count the held repair's runs and the
 * recorder's clock settings.
 */
#include "MainDialogHarness.h"
#include "QuitAfter.h"

#include "tests/support/AccessProbe.h"
#include "tests/support/AccessibleClient.h"
#include "tests/support/KeyInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const wchar_t kConnecting[] = L"尝试连接授时服务器...";
const wchar_t kSyncNow[] = L"立即同步";

// The main dialog as a keyboard or screen-reader user meets it: over a fake
// time server on 127.0.0.1 (silent until a test lets it answer), a repair
// that touches no service and a recorder in place of the machine's clock.
class MainDialogAccess : public MainDialogHarness
{
protected:
    // A single fake server is enough here; the four-server cases are in the other dialog tests.
    MainDialogAccess() : MainDialogHarness(1) {}
    // AccessibleClient is a COM client, so COM must be initialised on this thread before any step
    // builds one; TearDown balances the call.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr))); }
    void TearDown() override { ::CoUninitialize(); }

    // The guard is scoped to this call, so its 30000 limit covers only the modal loop and is gone
    // once the base Run returns.
    int Run()
    {
        // The last steps type real keys; a key that goes astray ends the run.
        const QuitAfter guard(30000);
        return MainDialogHarness::Run();
    }

    // Returns 0 when no element of the view holds the keyboard focus; the mouse-only test relies
    // on that value.
    UINT FocusedId()
    {
        const CVxWindow* focused = View().GetKeyboardFocus().GetFocused();
        return focused != nullptr ? static_cast<UINT>(focused->GetCmdID()) : 0;
    }
    // The state a screen reader reads for "立即同步".
    LONG SyncNowState()
    {
        AccessibleClient client(ViewOf(m_dialog));
        // Gives -1 when the client could not connect; -1 has every bit set, so a check for
        // STATE_SYSTEM_UNAVAILABLE being clear stays false and the waiting step keeps waiting.
        return client ? client.State(client.FindByName(kSyncNow)) : -1;
    }
    // Pixels that differ between two pictures of the view inside 'area' (all
    // of it when empty), the two clocks left out: they move every second.
    int Differences(const ScreenPixels& a, const ScreenPixels& b, RECT area = {})
    {
        // An empty area means the whole picture: for a 490 by 310 capture the area becomes {0, 0,
        // 490, 310}.
        if (::IsRectEmpty(&area))
            area = {0, 0, a.Width(), a.Height()};
        // The clock rectangles are read fresh on each call, in view coordinates, which match the
        // capture's coordinates.
        const RECT clocks[] = {Element(View(), CMainDlg::kServerTimeText)->GetRect(),
                               Element(View(), CMainDlg::kLocalTimeText)->GetRect()};
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const POINT point = {x, y};
                if (::PtInRect(&clocks[0], point) || ::PtInRect(&clocks[1], point))
                    continue;
                // Each differing pixel adds one, because the comparison converts to 0 or 1.
                count += a.Pixel(x, y) != b.Pixel(x, y);
            }
        return count;
    }
};

TEST_F(MainDialogAccess, AScreenReaderSeesTheElementsAndTheSyncButtonBecomingAvailable)
{
    // Nothing answers yet, so the first look at the children sees the connecting text and an
    // unavailable "立即同步".
    m_script
        .Then("the window is up",
              [&] { return m_dialog.IsWindow() && ::IsWindowVisible(m_dialog); })
        .Do("the children before the first answer",
            [&] {
                AccessibleClient client(ViewOf(m_dialog));
                ASSERT_TRUE(client) << std::hex << client.Result();
                const struct
                {
                    const wchar_t* name;
                    LONG role;
                    LONG states;
                } expected[] = {
                    {L"时间同步", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
                    {L"最小化", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
                    {L"关闭", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
                    {L"中国互联网授时中心：", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
                    {kConnecting, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
                    {L"本机时间：", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
                    {kSyncNow, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE},
                };
                // Only these three bits are compared, so other bits a child may carry, such as
                // focused or hot tracked, cannot fail the check.
                const LONG checked =
                    STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE;
                for (const auto& e : expected) {
                    const long id = client.FindByName(e.name);
                    // FindByName returns 0 when no child has the name; 0 is the window itself in
                    // accessibility ids, so it is treated as not found.
                    ASSERT_NE(id, 0) << "no child named " << testing::PrintToString(e.name);
                    EXPECT_EQ(client.Role(id), e.role) << testing::PrintToString(e.name);
                    EXPECT_EQ(client.State(id) & checked, e.states)
                        << testing::PrintToString(e.name);
                }
                // The icon, the clock picture and the two arrows have no name.
                int graphics = 0;
                // Child ids run from 1 to ChildCount inclusive, so the loop visits every child
                // once.
                for (long id = 1; id <= client.ChildCount(); ++id)
                    graphics += client.Role(id) == ROLE_SYSTEM_GRAPHIC;
                EXPECT_EQ(graphics, 4);

                RECT button = Element(View(), CMainDlg::kSyncNowButton)->GetRect();
                ::MapWindowPoints(ViewOf(m_dialog), nullptr, reinterpret_cast<POINT*>(&button), 2);
                const RECT location = client.Location(client.FindByName(kSyncNow));
                EXPECT_TRUE(::EqualRect(&location, &button));
            })
        .Do("the server answers", [&] { AnswerServerAhead(); })
        .Then("立即同步 is available",
              [&] { return (SyncNowState() & STATE_SYSTEM_UNAVAILABLE) == 0; })
        .Do("it can take the focus; the server time replaces the connecting text",
            [&] {
                // Once available, the button must also be focusable; after the answer it is no
                // longer reported as a read-only text.
                EXPECT_EQ(SyncNowState() & STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_FOCUSABLE);
                AccessibleClient client(ViewOf(m_dialog));
                // A name lookup of 0 shows the connecting text no longer exists as a child.
                EXPECT_EQ(client.FindByName(kConnecting), 0);
                EXPECT_EQ(client.DefaultAction(client.FindByName(kSyncNow)), L"按下");
            })
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });

    // Esc ends the dialog with IDCANCEL, and because nothing pressed the button, the repair never
    // ran.
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(m_repair.runs, 0);
}

TEST_F(MainDialogAccess, TheDefaultActionOfSyncNowStartsTheSync)
{
    AnswerServerAhead();
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("accDoDefaultAction on 立即同步",
            [&] {
                AccessibleClient client(ViewOf(m_dialog));
                ASSERT_TRUE(client);
                // The default action goes through the accessibility interface alone: no key or
                // click reaches the button.
                EXPECT_EQ(client.DoDefaultAction(client.FindByName(kSyncNow)), S_OK);
            })
        .Then("the repair was started", [&] { return m_repair.runs == 1; })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 5000)
        .Do("Esc on the notice", [&] { PressKey(Notice(), VK_ESCAPE); })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(m_repair.runs, 1);
}

TEST_F(MainDialogAccess, TabToSyncNowAndSpaceStartTheSyncTabAndEnterCloseTheNotice)
{
    AnswerServerAhead();
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("the window has the keyboard; Tab",
            [&] {
                // GetFocus should still be the view's window afterwards: the elements are tracked
                // by the view's own keyboard focus, which FocusedId reads.
                GiveKeyboardTo(m_dialog, m_dialog);
                EXPECT_EQ(::GetFocus(), ViewOf(m_dialog)) << "the host keeps the keyboard";
                // The expected Tab order is minimise, close, then "立即同步"; each step waits for its
                // element before typing the next Tab.
                TypeKey(VK_TAB);
            })
        .Then("最小化 has the focus", [&] { return FocusedId() == CMainDlg::kMinimiseButton; })
        .Do("Tab", [&] { TypeKey(VK_TAB); })
        .Then("关闭 has the focus", [&] { return FocusedId() == CMainDlg::kCloseButton; })
        .Do("Tab", [&] { TypeKey(VK_TAB); })
        .Then("立即同步 has the focus", [&] { return FocusedId() == CMainDlg::kSyncNowButton; })
        .Do("the screen reader hears it",
            [&] {
                AccessibleClient client(ViewOf(m_dialog));
                VARIANT focus;
                ASSERT_EQ(client->get_accFocus(&focus), S_OK);
                // get_accFocus is expected to return a child id in lVal, which is then looked up
                // by name and state.
                EXPECT_EQ(client.Name(focus.lVal), kSyncNow);
                EXPECT_EQ(client.State(focus.lVal) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
                TypeKey(VK_SPACE);
            })
        .Then("the repair was started", [&] { return m_repair.runs == 1; })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 5000)
        .Wait(200)
        .Do("Tab, Tab, Enter on the notice",
            [&] {
                // The notice takes the keyboard when it is shown, so the keys typed next go to it
                // and not to the main window.
                EXPECT_EQ(::GetFocus(), ViewOf(Notice()));
                TypeKey(VK_TAB);
                TypeKey(VK_TAB);
                TypeKey(VK_RETURN);
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("Esc", [&] { TypeKey(VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(m_repair.runs, 1);
}

TEST_F(MainDialogAccess, TheMouseAloneShowsNoFocusRectangleTheKeyboardShowsOne)
{
    AnswerServerAhead();
    // The picture is taken inside a later step, so it is held through a pointer the lambdas can
    // fill.
    std::unique_ptr<ScreenPixels> before;
    auto picture = [&] { return CaptureWindow(ViewOf(m_dialog)); };
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Wait(200)
        .Do("the picture before", [&] { before = std::make_unique<ScreenPixels>(picture()); })
        .Do("click 立即同步", [&] { Click(View(), CMainDlg::kSyncNowButton); })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 5000)
        .Do("click 确定",
            [&] {
                ClickAt(ViewOf(Notice()), POINT{180, 101});
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("the mouse leaves", [&] { ::SendMessageW(ViewOf(m_dialog), WM_MOUSELEAVE, 0, 0); })
        .Wait(300)
        .Do("today's picture, no focus",
            [&] {
                EXPECT_EQ(FocusedId(), 0u);
                // Zero differences outside the clocks means a mouse-only press leaves no focus
                // rectangle and no other change.
                EXPECT_EQ(Differences(*before, picture()), 0);
            })
        .Do("Tab three times",
            [&] {
                GiveKeyboardTo(m_dialog, m_dialog);
                for (int i = 0; i < 3; ++i)
                    TypeKey(VK_TAB);
            })
        .Then("立即同步 has the focus", [&] { return FocusedId() == CMainDlg::kSyncNowButton; })
        .Wait(200)
        .Do("a focus rectangle on the button, nothing else changed",
            [&] {
                const ScreenPixels focused = picture();
                const RECT button = Element(View(), CMainDlg::kSyncNowButton)->GetRect();
                // More than 40 pixels change inside the button, and the whole view's count equals
                // the button's count, so nothing outside the button changed.
                EXPECT_GT(Differences(*before, focused, button), 40);
                EXPECT_EQ(Differences(*before, focused), Differences(*before, focused, button));
            })
        .Do("Esc", [&] { TypeKey(VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(MainDialogAccess, AScreenReaderElsewhereHearsTheNoticeAndCannotWorkTheWindowBehindIt)
{
    AnswerServerAhead();
    std::unique_ptr<AccessProbe> probe;
    long syncNow = 0;
    std::string beforeClick;
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("a screen reader in another process listens",
            [&] {
                // The probe runs in another process and reports what it hears as text lines that
                // the later checks search.
                probe = std::make_unique<AccessProbe>();
                ASSERT_TRUE(probe->Started());
            })
        .Then(
            "it listens", [&] { return probe->Printed("ready"); }, 10000)
        .Do("with 关闭 focused and the keyboard away, it moves the focus to 立即同步",
            [&] {
                ::SetFocus(nullptr);
                // The keyboard is taken from every window and the view's focus is put on "关闭", so
                // a later focus event can come only from the accessibility request.
                View().GetKeyboardFocus().SetFocused(
                    Element(View(), CMainDlg::kCloseButton)->GetHandle());
                AccessibleClient client(ViewOf(m_dialog));
                syncNow = client.FindByName(kSyncNow);
                EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, AccessibleClient::Child(syncNow)),
                          S_OK);
            })
        .Then(
            "it hears the focus move",
            [&] { return probe->Output().find("focus ") != std::string::npos; }, 5000)
        .Wait(200)
        .Do("click 立即同步",
            [&] {
                // The focus lines are captured before the click, so they hold only what the
                // accSelect call caused.
                beforeClick = probe->Lines("focus");
                Click(View(), CMainDlg::kSyncNowButton);
            })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 5000)
        .Then(
            "the screen reader has read it", [&] { return probe->Ended(); }, 10000)
        .Do("Esc on the notice", [&] { PressKey(Notice(), VK_ESCAPE); })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Wait(200)
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
    // If the probe was never created, an empty string makes the later finds fail with a message
    // instead of crashing.
    const std::string heard = probe ? probe->Output() : std::string();
    // The focus moved once, to where it was sent.
    EXPECT_EQ(beforeClick, "focus " + std::to_string(syncNow) + "\n");
    // The notice is a dialog, and its sentence is what is read.
    const size_t alert = heard.find("alert " + std::to_string(ROLE_SYSTEM_DIALOG) + " ");
    ASSERT_NE(alert, std::string::npos) << heard;
    // If no newline follows, find gives npos and substr clamps the length, so the line runs to the
    // end of the output.
    const std::string alertLine = heard.substr(alert, heard.find('\n', alert) - alert);
    EXPECT_NE(alertLine.find("|时间同步完毕"), std::string::npos) << alertLine;
    // Behind it, every element of the main window is unavailable, and the
    // buttons' default actions are refused: nothing ran a second sync.
    for (const char* button : {"最小化", "关闭", "立即同步"})
        EXPECT_NE(heard.find(std::string(" ") + button + " "), std::string::npos) << heard;
    // A " done" line would mean a refused default action ran anyway.
    EXPECT_EQ(heard.find(" done"), std::string::npos) << heard;
    size_t elements = 0;
    // Searching from at + 1 moves past the current match, so each "behind " line is counted once.
    for (size_t at = heard.find("behind "); at != std::string::npos;
         at = heard.find("behind ", at + 1)) {
        ++elements;
        const size_t state = heard.find(" 0x", at);
        ASSERT_NE(state, std::string::npos);
        // Reads up to eight hex digits after " 0x"; for example, " 0x00000001" gives 1.
        const unsigned long flags = std::stoul(heard.substr(state + 3, 8), nullptr, 16);
        EXPECT_EQ(flags & STATE_SYSTEM_UNAVAILABLE,
                  static_cast<unsigned long>(STATE_SYSTEM_UNAVAILABLE))
            << heard.substr(at, heard.find('\n', at) - at);
    }
    // At least seven elements must be reported behind the notice.
    EXPECT_GE(elements, 7u);
    EXPECT_EQ(m_repair.runs, 1);
    // One repair and one clock setting: the blocked buttons started no second sync.
    EXPECT_EQ(m_clock.times.size(), 1u);
}

} // namespace
