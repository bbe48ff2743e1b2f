/*
 * Tests the main dialog over four fake time servers, with a held repair, a recording clock and a
 * clock the test can step. Each test answers from the servers, queues script steps and then runs
 * the modal loop, which the steps end by pressing Esc. The steps check the shown text, the
 * window's look from screen captures, the notice that reports each sync, and how often the repair
 * ran and the recorder was asked to set the clock. A parameterised suite sets what each server
 * answers after "立即同步" and what the recorder returns, then checks the notice's two lines and the
 * requested setting. Other tests step the engine's clock, stop its counter, or send power
 * messages.
 */
#include "MainDialogHarness.h"

#include "dialogs/NotifyDlg.h"
#include "skin/core/VxNotify.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The exact text the server clock shows while no answer has arrived; tests compare against it to
// tell waiting from showing a time.
const wchar_t kConnecting[] = L"尝试连接授时服务器...";
// The clock text colour, used to find the connecting text's pixels in a capture.
const COLORREF kTimeTextColor = RGB(0x13, 0x7E, 0xCC);

// The main dialog over four fake time servers.
class MainDialog : public MainDialogHarness
{
protected:
    // Four servers, so outcome cases can give each one its own answer or silence.
    MainDialog() : MainDialogHarness(4) {}
};

TEST_F(MainDialog, WaitsForTheFirstServerAnswerThenShowsBothClocks)
{
    std::unique_ptr<ScreenPixels> disabledButton;
    std::wstring firstLocalText;
    m_script
        .Then("the window is up",
              [&] { return m_dialog.IsWindow() && ::IsWindowVisible(m_dialog); })
        .Wait(300)
        .Do("no server time yet",
            [&] {
                // GetWindowTextW truncates to 31 characters and a terminator, so a longer title
                // would fail the comparison.
                wchar_t title[32] = {};
                ::GetWindowTextW(m_dialog, title, 32);
                EXPECT_STREQ(title, kDialogTitle);
                RECT window = {};
                m_dialog.GetWindowRect(&window);
                EXPECT_EQ(window.right - window.left, 490);
                EXPECT_EQ(window.bottom - window.top, 310);
                EXPECT_NE(m_dialog.SendMessage(WM_GETICON, ICON_BIG, 0), 0);
                // The streamed text is failure output only: the check asserts the window is not
                // topmost.
                EXPECT_EQ(m_dialog.GetExStyle() & WS_EX_TOPMOST, 0u) << "still topmost";

                EXPECT_EQ(TextOf(CMainDlg::kServerTimeText), kConnecting);
                EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton));
                // Inside the top 400 by 20 pixels, more than 30 pixels within 40 of the clock
                // colour show the connecting text is drawn.
                EXPECT_GT(CaptureElement(View(), CMainDlg::kServerTimeText)
                              .CountNear({0, 0, 400, 20}, kTimeTextColor, 40),
                          30)
                    << "the connecting text is not on the display";
                // Kept so a later step can compare the enabled button with this disabled one.
                disabledButton = std::make_unique<ScreenPixels>(
                    CaptureElement(View(), CMainDlg::kSyncNowButton));

                // Corners cut off the window: the desktop shows through.
                const ScreenPixels shown = CaptureWindow(m_dialog);
                // A corner pixel that differs from its neighbour two pixels in shows the window's
                // corners are cut away; (489, 309) is the bottom-right pixel of a 490 by 310
                // window.
                EXPECT_NE(shown.Pixel(0, 0), shown.Pixel(2, 0));
                EXPECT_NE(shown.Pixel(489, 309), shown.Pixel(487, 309));
            })
        .Do("the server answers", [&] { AnswerServerAhead(); })
        .Then("the server time is shown",
              [&] { return TextOf(CMainDlg::kServerTimeText) != kConnecting; })
        .Do("both clocks in the format, the button usable",
            [&] {
                SYSTEMTIME server;
                ASSERT_TRUE(ParseTimeText(TextOf(CMainDlg::kServerTimeText), server))
                    << "server time text: "
                    << testing::PrintToString(TextOf(CMainDlg::kServerTimeText));
                // The shown server time must be within 3 seconds of local now plus three days, the
                // servers' offset.
                EXPECT_LT(std::fabs(SecondsBetween(LocalNowPlusDays(kServerAheadDays), server)),
                          3.0);
                SYSTEMTIME local;
                firstLocalText = TextOf(CMainDlg::kLocalTimeText);
                ASSERT_TRUE(ParseTimeText(firstLocalText, local));
                EXPECT_LT(std::fabs(SecondsBetween(LocalNowPlusDays(0), local)), 2.0);

                EXPECT_FALSE(IsDisabled(CMainDlg::kSyncNowButton));
                // Showing the server time alone never asks to set the clock.
                EXPECT_TRUE(m_clock.times.empty());
            })
        .Wait(100)
        .Do("the enabled button looks different",
            [&] {
                const ScreenPixels enabled = CaptureElement(View(), CMainDlg::kSyncNowButton);
                int differing = 0;
                for (int y = 0; y < enabled.Height(); ++y)
                    for (int x = 0; x < enabled.Width(); ++x)
                        differing += enabled.Pixel(x, y) != disabledButton->Pixel(x, y);
                // Compares pixel by pixel and assumes both captures have the same size; more than
                // 50 differing pixels means the enabled look is drawn.
                EXPECT_GT(differing, 50);
            })
        .Then(
            "the local clock moves on",
            [&] { return TextOf(CMainDlg::kLocalTimeText) != firstLocalText; }, 2500)
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(m_repair.runs, 0);
}

TEST_F(MainDialog, SyncNowRepairsSetsTheClockOnceAndConfirmsWithTheNotice)
{
    AnswerServerAhead();
    std::wstring localTextUnderNotice;
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("click 立即同步", [&] { Click(View(), CMainDlg::kSyncNowButton); })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 2000)
        .Do("the clock was set once from the server time, the repair runs",
            [&] {
                // The HeldRepair has started but not finished; it is held until Release.
                EXPECT_EQ(m_repair.runs, 1);
                EXPECT_FALSE(m_repair.IsFinished());
                ASSERT_EQ(m_clock.times.size(), 1u);
                // The one setting is the servers' UTC time, three days ahead, within 2 seconds.
                EXPECT_LT(
                    std::fabs(SecondsBetween(UtcNowPlusDays(kServerAheadDays), m_clock.times[0])),
                    2.0);
                EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton));
                // The streamed text is failure output only: the check asserts the main window is
                // disabled while the notice is up.
                EXPECT_FALSE(m_dialog.IsWindowEnabled()) << "the notice is not modal";
                localTextUnderNotice = TextOf(CMainDlg::kLocalTimeText);
            })
        .Then(
            "the clocks go on under the notice",
            [&] { return TextOf(CMainDlg::kLocalTimeText) != localTextUnderNotice; }, 2500)
        .Do("the button waits for the notice to close",
            [&] { EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton)); })
        .Do("click 确定",
            [&] {
                ClickAt(ViewOf(Notice()), POINT{180, 101});
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("the button is usable again",
            [&] {
                // The button returns when the notice closes, though the repair is still held.
                EXPECT_FALSE(IsDisabled(CMainDlg::kSyncNowButton));
                EXPECT_TRUE(m_dialog.IsWindowEnabled());
            })
        .Do("click 立即同步 while the repair still runs",
            [&] { Click(View(), CMainDlg::kSyncNowButton); })
        .Wait(400)
        .Do("nothing happened",
            [&] {
                // A press while the first repair still runs starts nothing: no second repair, no
                // setting and no notice.
                EXPECT_EQ(m_repair.runs, 1);
                EXPECT_EQ(m_clock.times.size(), 1u);
                EXPECT_EQ(Notice(), nullptr);
                EXPECT_FALSE(IsDisabled(CMainDlg::kSyncNowButton));
            })
        .Do("the repair ends; click 立即同步 once more",
            [&] {
                // Releasing the repair and waiting up to 5 seconds lets it finish before the next
                // press.
                m_repair.Release();
                m_repair.Wait(5000);
                Click(View(), CMainDlg::kSyncNowButton);
            })
        .Then(
            "the notice is shown again", [&] { return Notice() != nullptr; }, 2000)
        .Do("a second repair, a second setting; Esc on the notice",
            [&] {
                EXPECT_EQ(m_repair.runs, 2);
                EXPECT_EQ(m_clock.times.size(), 2u);
                PressKey(Notice(), VK_ESCAPE);
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });

    EXPECT_EQ(Run(), IDCANCEL);
}

// The notice's object, from its window.
CNotifyDlg& NoticeObject(HWND notice)
{
    // The cast must go through the same base type whose pointer the notice stores in
    // GWLP_USERDATA; the window must be a live CNotifyDlg.
    typedef ATL::CWindowImplBaseT<ATL::CWindow, ATL::CWinTraits<kVxDialogHostStyle, 0>> Base;
    return *static_cast<CNotifyDlg*>(
        reinterpret_cast<Base*>(::GetWindowLongPtrW(notice, GWLP_USERDATA)));
}

// What the servers answer after "立即同步" (seconds ahead of this machine; NaN:
// silent), what the clock does when set, and what the notice must say.
struct SyncOutcome
{
    // Used as the test name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Indexed by the server that received the request, 0 to 3.
    double ahead[4];
    // The error the recorder returns when asked to set the clock; 0 means it succeeds.
    DWORD refusal;
    const wchar_t* sentence;
    const wchar_t* detail;
    bool clockSet;        // asked to set
    double expectedAhead; // what it was asked to set, seconds from now
};

class MainDialogSyncOutcome : public MainDialog, public ::testing::WithParamInterface<SyncOutcome>
{};

// NaN marks a silent server; it is detected with std::isnan, since NaN compares unequal to
// everything, itself included.
constexpr double kSilent = std::numeric_limits<double>::quiet_NaN();

// The servers answer until the button is usable, then as the case says.
TEST_P(MainDialogSyncOutcome, NoticeTellsWhatHappenedAndTheButtonReturns)
{
    const SyncOutcome& c = GetParam();
    // Set before the loop starts so the very first setting attempt already sees the refusal.
    m_clock.refusal = c.refusal;
    AnswerServerAhead();
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("the servers as the case says; click 立即同步",
            [&] {
                // Replaces the answer-everything responder only after the button is usable, so the
                // first answers still come from AnswerServerAhead.
                m_servers.SetResponder([&](const ReceivedRequest& request) {
                    // An empty reply list leaves that server silent; otherwise it gives one answer
                    // at the case's offset.
                    if (std::isnan(c.ahead[request.server]))
                        return std::vector<ScriptedReply>();
                    return std::vector<ScriptedReply>{{AnswerTo(request, c.ahead[request.server])}};
                });
                Click(View(), CMainDlg::kSyncNowButton);
            })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 3000)
        .Wait(100)
        .Do("its sentence, the clock, the button",
            [&] {
                CNotifyDlg& notice = NoticeObject(Notice());
                EXPECT_EQ(Element(notice.GetView(), CNotifyDlg::kSentenceText)->GetInnerText(),
                          c.sentence);
                EXPECT_EQ(Element(notice.GetView(), CNotifyDlg::kDetailText)->GetInnerText(),
                          c.detail);
                // The sentence is on the display, inside the notice, and so
                // is the second line when there is one.
                const ScreenPixels shown =
                    CaptureElement(notice.GetView(), CNotifyDlg::kSentenceText);
                // Pixels not within 60 of white count as ink; more than 40 means the sentence is
                // drawn inside the notice.
                EXPECT_GT(shown.Width() * shown.Height() -
                              shown.CountNear({0, 0, shown.Width(), shown.Height()},
                                              RGB(255, 255, 255), 60),
                          40);
                const ScreenPixels detail =
                    CaptureElement(notice.GetView(), CNotifyDlg::kDetailText);
                const int inked = detail.Width() * detail.Height() -
                                  detail.CountNear({0, 0, detail.Width(), detail.Height()},
                                                   RGB(255, 255, 255), 60);
                // An empty detail must leave its area blank, with no ink at all.
                if (*c.detail != L'\0')
                    EXPECT_GT(inked, 40);
                else
                    EXPECT_EQ(inked, 0);
                // A refused setting still counts as one request, since the recorder records the
                // time asked even when it returns an error.
                ASSERT_EQ(m_clock.times.size(), c.clockSet ? 1u : 0u);
                if (c.clockSet) {
                    // The requested time is compared with real UTC now: with AllAgree it must be
                    // 90 seconds ahead, within 1 second.
                    EXPECT_NEAR(SecondsBetween(UtcNowPlusDays(0), m_clock.times[0]),
                                c.expectedAhead, 1.0);
                }
                EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton));
                PressKey(Notice(), VK_ESCAPE);
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("the clock is left alone from now on; Esc", [&] {
            // Closing the notice adds no setting, even in the cases where none was made.
            EXPECT_EQ(m_clock.times.size(), c.clockSet ? 1u : 0u);
            PressKey(m_dialog, VK_ESCAPE);
        });
    EXPECT_EQ(Run(), IDCANCEL);
}

constexpr double kDay = 86400.0;

// AllAgree turns 90 seconds slow into one minute 30 seconds; LiarFirst sets 0.1, the middle of the
// agreeing 0, 0.1 and 0.2, not the three-day outlier; TwoAgainstTwo and the lone answer set
// nothing; ERROR_INVALID_PARAMETER is 87, which the OtherError sentence shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogSyncOutcome,
    ::testing::Values(
        SyncOutcome{
            "AllAgree", {90, 90, 90, 90}, 0, L"时间同步完毕", L"本机时间慢了 1 分钟 30 秒", true, 90},
        SyncOutcome{"ThreeDaysSlow",
                    {3 * kDay, 3 * kDay, 3 * kDay, 3 * kDay},
                    0,
                    L"时间同步完毕",
                    L"本机时间慢了 3 天",
                    true,
                    3 * kDay},
        SyncOutcome{"ABitFast",
                    {-1.2, -1.2, -1.2, -1.2},
                    0,
                    L"时间同步完毕",
                    L"本机时间快了 1.2 秒",
                    true,
                    -1.2},
        SyncOutcome{"AlmostRight",
                    {0.2, 0.2, 0.2, 0.2},
                    0,
                    L"时间同步完毕",
                    L"本机时间误差不到 0.5 秒",
                    true,
                    0.2},
        SyncOutcome{"LiarFirst",
                    {3 * kDay, 0.2, 0, 0.1},
                    0,
                    L"时间同步完毕",
                    L"本机时间误差不到 0.5 秒",
                    true,
                    0.1},
        SyncOutcome{"TwoAgainstTwo",
                    {0, 3 * kDay, 0, 3 * kDay},
                    0,
                    L"授时服务器的时间不一致",
                    L"",
                    false,
                    0},
        // A lone answer with no HTTPS site to vouch for it moves nothing.
        SyncOutcome{"OnlyOneReachable",
                    {30, kSilent, kSilent, kSilent},
                    0,
                    L"授时服务器的时间未通过核实",
                    L"",
                    false,
                    0},
        // The sync thread's sample, however fresh, does not stand in.
        SyncOutcome{"NoneReachable",
                    {kSilent, kSilent, kSilent, kSilent},
                    0,
                    L"没有连上授时服务器",
                    L"",
                    false,
                    0},
        SyncOutcome{"NoRightToSetTheClock",
                    {60, 60, 60, 60},
                    ERROR_PRIVILEGE_NOT_HELD,
                    L"没有修改本机时间的权限",
                    L"",
                    true,
                    60},
        SyncOutcome{"AccessDenied",
                    {60, 60, 60, 60},
                    ERROR_ACCESS_DENIED,
                    L"没有修改本机时间的权限",
                    L"",
                    true,
                    60},
        SyncOutcome{"OtherError",
                    {60, 60, 60, 60},
                    ERROR_INVALID_PARAMETER,
                    L"修改本机时间失败（错误 87）",
                    L"",
                    true,
                    60}),
    [](const ::testing::TestParamInfo<SyncOutcome>& info) { return info.param.name; });

TEST_F(MainDialog, AStepOfOurClockBetweenTheAnswersAndTheSettingIsNotAppliedTwice)
{
    AnswerServerAhead();
    std::atomic<bool> clicked{false};
    std::atomic<bool> stepped{false};
    m_script
        .Then("the button is usable",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("click 立即同步; our clock jumps an hour ahead while the servers answer",
            [&] {
                m_servers.SetResponder([&](const ReceivedRequest& request) {
                    // The exchange lets only the first request after the click step the clock,
                    // even if several requests reach the responder together.
                    if (clicked && !stepped.exchange(true)) {
                        // All four requests are out by now.
                        ::Sleep(100);
                        // The engine's clock jumps an hour ahead after the requests went out and
                        // before the answers return.
                        m_localClock.Step(3600.0);
                    }
                    return std::vector<ScriptedReply>{{AnswerTo(request, kServerAheadSeconds)}};
                });
                // Set after the new responder is in place and before the click, so earlier
                // requests never step the clock.
                clicked = true;
                Click(View(), CMainDlg::kSyncNowButton);
            })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 3000)
        .Do("the clock was set once, to the servers' time",
            [&] {
                EXPECT_TRUE(stepped);
                ASSERT_EQ(m_clock.times.size(), 1u);
                // The setting must still be three days ahead of real UTC, within 1 second, so the
                // hour's step is not added on top.
                EXPECT_NEAR(SecondsBetween(UtcNowPlusDays(0), m_clock.times[0]),
                            kServerAheadSeconds, 1.0);
                PressKey(Notice(), VK_ESCAPE);
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });
    EXPECT_EQ(Run(), IDCANCEL);
}

// "立即同步" as the view sends it, whatever the button's state: a press that
// came in just before the button was disabled.
void SendSyncNow(CMainDlg& dialog)
{
    // Built like the view's own command notify, so the dialog handles it even though the button is
    // disabled.
    VxCommandNotify notify = {};
    notify.hdr.hwndFrom = dialog.GetView();
    notify.hdr.idFrom = kVxDialogViewId;
    notify.hdr.code = VXNM_COMMAND;
    notify.itemId = CMainDlg::kSyncNowButton;
    notify.itemClass = "button";
    // SendMessage returns only after the dialog has handled the notify, so the stack-built struct
    // stays valid throughout.
    dialog.SendMessage(WM_NOTIFY, kVxDialogViewId, reinterpret_cast<LPARAM>(&notify));
}

TEST_F(MainDialog, AfterASleepNoOldServerTimeIsShownAndNothingStepsTheClock)
{
    AnswerServerAhead();
    m_script
        .Then("the server time is shown",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("the network is gone; the machine sleeps 8 hours, its counter stopped",
            [&] {
                // An empty Responder leaves every server silent, like a lost network.
                m_servers.SetResponder(Responder());
                // The engine's clock skips 8 hours while its counter stands still, as across a
                // sleep.
                m_localClock.SleepWithCounterStopped(8 * 3600.0);
            })
        .Then(
            "the waiting text, the button disabled",
            [&] {
                return TextOf(CMainDlg::kServerTimeText) == kConnecting &&
                       IsDisabled(CMainDlg::kSyncNowButton);
            },
            1500)
        .Do("立即同步 pressed as the machine woke", [&] { SendSyncNow(m_dialog); })
        .Then(
            "the notice is shown", [&] { return Notice() != nullptr; }, 3000)
        .Do("it says no server answered; the clock was left alone",
            [&] {
                CNotifyDlg& notice = NoticeObject(Notice());
                EXPECT_EQ(Element(notice.GetView(), CNotifyDlg::kSentenceText)->GetInnerText(),
                          L"没有连上授时服务器");
                // With no answer, nothing asks to set the clock, even though a server time was
                // shown before the sleep.
                EXPECT_TRUE(m_clock.times.empty());
                PressKey(Notice(), VK_ESCAPE);
            })
        .Then(
            "the notice is gone", [&] { return Notice() == nullptr; }, 2000)
        .Do("still waiting; the servers answer again",
            [&] {
                EXPECT_EQ(TextOf(CMainDlg::kServerTimeText), kConnecting);
                EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton));
                AnswerServerAhead();
            })
        .Then(
            "a fresh server time", [&] { return TextOf(CMainDlg::kServerTimeText) != kConnecting; },
            3000)
        .Do("the servers' time, not 8 hours behind it; Esc", [&] {
            SYSTEMTIME server;
            ASSERT_TRUE(ParseTimeText(TextOf(CMainDlg::kServerTimeText), server));
            // The fresh time is within 3 seconds of the servers' time, not 8 hours behind it.
            EXPECT_LT(std::fabs(SecondsBetween(LocalNowPlusDays(kServerAheadDays), server)), 3.0);
            EXPECT_FALSE(IsDisabled(CMainDlg::kSyncNowButton));
            PressKey(m_dialog, VK_ESCAPE);
        });
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(MainDialog, SuspendGivesTheServerTimeUpAndResumeAsksAtOnce)
{
    AnswerServerAhead();
    DWORD resumed = 0;
    m_script
        .Then("the server time is shown",
              [&] { return m_dialog.IsWindow() && !IsDisabled(CMainDlg::kSyncNowButton); })
        .Do("the machine goes to sleep",
            [&] {
                m_servers.SetResponder(Responder());
                // Sent synchronously, so the checks below see the state the suspend handler left.
                m_dialog.SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
                EXPECT_EQ(TextOf(CMainDlg::kServerTimeText), kConnecting);
                EXPECT_TRUE(IsDisabled(CMainDlg::kSyncNowButton));
            })
        .Wait(300)
        .Do("it wakes, the network with it",
            [&] {
                // 300 ms later the servers are still silent and the connecting text stays.
                EXPECT_EQ(TextOf(CMainDlg::kServerTimeText), kConnecting);
                AnswerServerAhead();
                // The tick count is kept so the elapsed time after resuming can be printed; DWORD
                // subtraction stays correct across a wrap.
                resumed = ::GetTickCount();
                m_dialog.SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
            })
        .Then(
            "a fresh server time", [&] { return TextOf(CMainDlg::kServerTimeText) != kConnecting; },
            3000)
        .Do("Esc", [&] {
            std::printf("server time back %lu ms after the resume\n", ::GetTickCount() - resumed);
            EXPECT_FALSE(IsDisabled(CMainDlg::kSyncNowButton));
            PressKey(m_dialog, VK_ESCAPE);
        });
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(MainDialog, MinimiseAndCloseButtonsAndEnterDoesNothing)
{
    m_script.Then("the window is up", [&] { return m_dialog.IsWindow(); })
        .Do("click minimise", [&] { Click(View(), CMainDlg::kMinimiseButton); })
        .Then(
            "minimised", [&] { return m_dialog.IsIconic() != FALSE; }, 2000)
        .Do("restore and press Enter",
            [&] {
                m_dialog.ShowWindow(SW_RESTORE);
                // Enter must neither close nor change the dialog; the next step checks it is still
                // open and not minimised.
                PressKey(m_dialog, VK_RETURN);
            })
        .Wait(300)
        .Do("still open; click close", [&] {
            ASSERT_TRUE(m_dialog.IsWindow());
            EXPECT_FALSE(m_dialog.IsIconic());
            // The close button ends the dialog with IDCANCEL, as Esc does.
            Click(View(), CMainDlg::kCloseButton);
        });

    EXPECT_EQ(Run(), IDCANCEL);
}

} // namespace
