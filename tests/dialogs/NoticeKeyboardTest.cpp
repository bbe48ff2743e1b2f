/*
 * For each case a notice runs modally while a script waits for it to show. The script then types
 * Tab (Shift+Tab when backward) the given number of times, then the final key, and DoModal must
 * return the case's end code.
 */
#include "DialogTestSupport.h"
#include "ModalScript.h"
#include "QuitAfter.h"

#include "dialogs/NotifyDlg.h"
#include "tests/support/KeyInput.h"

#include <gtest/gtest.h>

namespace {

// The notice closed with the keyboard alone, as a user without a mouse does:
// Tab to a button, Enter or Space on it.
TEST(NoticeKeyboard, TabAndEnterOrSpaceCloseTheNoticeThroughTheFocusedButton)
{
    struct Case
    {
        const char* what;
        bool backward;
        int tabs;
        WORD key;
        int endCode;
    } const cases[] = {
        {"Tab, Tab, Enter: 确定", false, 2, VK_RETURN, IDOK},
        {"Tab, Space: the close button", false, 1, VK_SPACE, IDCANCEL},
        {"Shift+Tab, Enter: round to 确定", true, 1, VK_RETURN, IDOK},
    };
    for (const Case& c : cases) {
        CNotifyDlg notice;
        ModalScript script;
        // Posting WM_QUIT ends the modal loop, so a step that runs out of time does not leave the
        // test hanging.
        script.onTimeOut = [] { ::PostQuitMessage(0); };
        script.Then("the notice is up", [&] { return ::IsWindowVisible(notice) != FALSE; })
            .Do("keys", [&] {
                GiveKeyboardTo(notice, notice);
                for (int i = 0; i < c.tabs; ++i)
                    TypeKey(VK_TAB, c.backward);
                TypeKey(c.key);
            });
        const QuitAfter guard(5000);
        EXPECT_EQ(notice.DoModal(), c.endCode) << c.what;
        // Removes any WM_QUIT still queued so it cannot end the next case's modal loop.
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(script.Completed()) << c.what;
    }
}

} // namespace
