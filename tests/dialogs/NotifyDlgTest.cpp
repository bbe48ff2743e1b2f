/*
 * Runs CNotifyDlg modally under a ModalScript. Run gives the script a time-out that posts WM_QUIT,
 * runs DoModal, removes any WM_QUIT left queued and checks every step finished. One test looks at
 * the shown notice and checks that Enter leaves it open while Esc ends it. The other reruns one
 * notice object once for each way of ending it.
 */
#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "dialogs/NotifyDlg.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The notice run modally on its own, driven by a script.
class NoticeDialog : public ::testing::Test
{
protected:
    int Run(ModalScript& script)
    {
        script.onTimeOut = [] { ::PostQuitMessage(0); };
        const int code = m_notice.DoModal();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(script.Completed());
        return code;
    }

    CVxDialogView& View() { return m_notice.GetView(); }

    CNotifyDlg m_notice;
};

TEST_F(NoticeDialog, ShowsItsTextInARoundedFrameWithoutATaskbarButton)
{
    ModalScript script;
    // Waiting 200 ms lets the loop paint the notice before it is captured.
    script.Then("the notice is up", [&] { return ::IsWindowVisible(m_notice) != FALSE; })
        .Wait(200)
        .Do("look at it",
            [&] {
                wchar_t title[32] = {};
                ::GetWindowTextW(m_notice, title, 32);
                EXPECT_STREQ(title, kDialogTitle);
                EXPECT_EQ(m_notice.GetExStyle() & WS_EX_APPWINDOW, 0u);
                RECT window = {};
                m_notice.GetWindowRect(&window);
                EXPECT_EQ(window.right - window.left, 240);
                EXPECT_EQ(window.bottom - window.top, 145);

                const ScreenPixels shown = CaptureWindow(m_notice);
                // The text "时间同步完毕" on white, below the header.
                const COLORREF white = RGB(255, 255, 255);
                EXPECT_EQ(shown.Pixel(20, 70), white);
                // The area {40, 50, 240, 65} holds 15 * 200 pixels. Subtracting those within 60 of
                // white in each channel leaves the non-white ones, so more than 40 means text was
                // drawn there.
                const int textPixels = 15 * 200 - shown.CountNear({40, 50, 240, 65}, white, 60);
                EXPECT_GT(textPixels, 40) << "no text where the notice's text belongs";
                // Corners cut off.
                const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
                ASSERT_NE(::GetWindowRgn(m_notice, region), ERROR);
                // The window is 240 x 145, so (0, 0) and (239, 144) are cut-off corner pixels
                // while (2, 0) and (237, 144) remain.
                EXPECT_FALSE(::PtInRegion(region, 0, 0));
                EXPECT_FALSE(::PtInRegion(region, 239, 144));
                EXPECT_TRUE(::PtInRegion(region, 2, 0));
                EXPECT_TRUE(::PtInRegion(region, 237, 144));
                ::DeleteObject(region);
            })
        .Do("Enter", [&] { PressKey(m_notice, VK_RETURN); })
        .Wait(300)
        .Do("still open; Esc", [&] {
            // Enter, pressed 300 ms earlier, must not have closed the notice.
            ASSERT_TRUE(m_notice.IsWindow());
            PressKey(m_notice, VK_ESCAPE);
        });
    EXPECT_EQ(Run(script), IDCANCEL);
}

struct Ending
{
    const char* what;
    std::function<void(CNotifyDlg&)> act;
    int code;
};

TEST_F(NoticeDialog, TheButtonEndsWithOneTheCloseButtonAndEscWithTwo)
{
    const Ending endings[] = {
        {"click 确定", [](CNotifyDlg& notice) { Click(notice.GetView(), CNotifyDlg::kOkButton); },
         IDOK},
        {"click close",
         [](CNotifyDlg& notice) { Click(notice.GetView(), CNotifyDlg::kCloseButton); }, IDCANCEL},
        {"Esc", [](CNotifyDlg& notice) { PressKey(notice, VK_ESCAPE); }, IDCANCEL},
        {"close the window", [](CNotifyDlg& notice) { notice.PostMessage(WM_CLOSE); }, IDCANCEL},
    };
    // One notice object, run again for each ending.
    for (const Ending& ending : endings) {
        // Each run gets a fresh script, because a script's steps cannot be rewound; the previous
        // script's destructor has already stopped its timer.
        ModalScript script;
        script.Then("the notice is up", [&] { return ::IsWindowVisible(m_notice) != FALSE; })
            .Do(ending.what, [&] { ending.act(m_notice); });
        EXPECT_EQ(Run(script), ending.code) << ending.what;
    }
}

} // namespace
