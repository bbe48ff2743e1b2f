// The completion notice's layout in a real dialog view: where its sentence
// and its button appear on the window, how the button answers the mouse, and
// what a click on it tells the view's parent.
#include "skin/core/VxDialogView.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxResourceLoader.h"

#include "tests/skin/controls/ControlTestSupport.h"
#include "tests/skin/core/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD kNoticeLayout = 104;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr RECT kSentence = {41, 50, 239, 65};
constexpr RECT kOkButton = {139, 89, 219, 114};
constexpr RECT kCloseButton = {198, 0, 229, 17};

struct Command
{
    UINT itemId;
    std::string itemClass;
};

std::vector<Command> g_commands;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == VXNM_COMMAND) {
            const auto& command = *reinterpret_cast<const VxCommandNotify*>(lParam);
            g_commands.push_back({command.itemId, command.itemClass});
        }
        return 0;
    }
    if (message == WM_SYSCOMMAND)
        return 0; // no window move loop in a test
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The notice's layer in a view of 240 x 145 over a pop-up parent, which is
// shown only where a test reads the display (a shown window takes Wine a
// while to destroy).
class NoticeView : public ProgramSkinTest
{
protected:
    void SetUp() override
    {
        ProgramSkinTest::SetUp();
        WNDCLASSW parentClass = {};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = ::GetModuleHandleW(nullptr);
        parentClass.lpszClassName = L"VxNoticeViewTestParent";
        ::RegisterClassW(&parentClass);
        m_parent = ::CreateWindowExW(0, parentClass.lpszClassName, L"", WS_POPUP, 0, 0, 240, 145,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);

        std::string layer;
        ASSERT_TRUE(VxResourceLoader::LoadDocument(kNoticeLayout, layer));
        ASSERT_TRUE(m_view.LoadLayer(layer.c_str()));
        const RECT rect = {0, 0, 240, 145};
        ASSERT_NE(m_view.Create(m_parent, &rect, L"", 0, 0, kVxDialogViewId), nullptr);
        PumpMessages();
        g_commands.clear();
    }

    void TearDown() override { ::DestroyWindow(m_parent); }

    void Mouse(UINT message, int x, int y)
    {
        m_view.SendMessage(message, 0, MAKELPARAM(x, y));
        PumpMessages();
    }

    HWND m_parent = nullptr;
    CVxDialogView m_view;
};

TEST_F(NoticeView, ShowsTheSentenceAndTheButtonWhereTheLayoutPutsThem)
{
    const auto canvas = PrintWindowClient(m_view);
    ASSERT_EQ(canvas->Width(), 240);

    // Black text in the sentence's and the button's rectangles, and nowhere
    // else in the white body.
    EXPECT_GT(CountColour(*canvas, kSentence, kBlack), 0);
    EXPECT_GT(CountColour(*canvas, kOkButton, kBlack), 0);
    const RECT body = {1, 25, 239, 144};
    EXPECT_EQ(CountColour(*canvas, body, kBlack),
              CountColour(*canvas, kSentence, kBlack) + CountColour(*canvas, kOkButton, kBlack));

    // The button's outline and face.
    EXPECT_EQ(canvas->Pixel(kOkButton.left, kOkButton.top), RGB(0x7D, 0x9E, 0xBC));
    EXPECT_EQ(canvas->Pixel(kOkButton.right - 1, kOkButton.bottom - 1), RGB(0x7D, 0x9E, 0xBC));
    EXPECT_EQ(canvas->Pixel(kOkButton.left - 1, kOkButton.top), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_LE(
        ColorDistance(canvas->Pixel(kOkButton.left + 3, kOkButton.top + 2), RGB(0xFE, 0xFE, 0xFE)),
        1);
    EXPECT_LE(ColorDistance(canvas->Pixel(kOkButton.left + 3, kOkButton.bottom - 3),
                            RGB(0xC6, 0xE2, 0xFD)),
              4);

    // What the display shows is the same picture.
    ::ShowWindow(m_parent, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_parent);
    PumpMessages();
    const auto screen = CaptureScreen(m_view);
    EXPECT_GT(CountColour(*screen, kSentence, kBlack), 0);
    EXPECT_EQ(screen->Pixel(kOkButton.left, kOkButton.top), RGB(0x7D, 0x9E, 0xBC));
}

TEST_F(NoticeView, TheButtonLightsUpUnderTheMouseAndReportsItsClick)
{
    const auto before = PrintWindowClient(m_view);
    Mouse(WM_MOUSEMOVE, 179, 101);
    const auto hovered = PrintWindowClient(m_view);
    const RECT changed = DifferenceBounds(*hovered, *before);
    EXPECT_FALSE(::IsRectEmpty(&changed));
    EXPECT_TRUE(Contains(kOkButton, changed));
    EXPECT_LE(ColorDistance(hovered->Pixel(kOkButton.left + 3, kOkButton.bottom - 3),
                            RGB(0xDB, 0xED, 0xFE)),
              4);

    Mouse(WM_LBUTTONDOWN, 179, 101);
    const auto pressed = PrintWindowClient(m_view);
    EXPECT_LE(
        ColorDistance(pressed->Pixel(kOkButton.left + 3, kOkButton.top + 2), RGB(0xC6, 0xE2, 0xFD)),
        1);
    EXPECT_TRUE(g_commands.empty()) << "not before the release";
    Mouse(WM_LBUTTONUP, 179, 101);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].itemId, 9001u);
    EXPECT_EQ(g_commands[0].itemClass, "button");

    // The sentence has no id: a click on it tells nothing.
    Mouse(WM_MOUSEMOVE, 60, 57);
    Mouse(WM_LBUTTONDOWN, 60, 57);
    Mouse(WM_LBUTTONUP, 60, 57);
    EXPECT_EQ(g_commands.size(), 1u);
}

TEST_F(NoticeView, TheCloseButtonShowsItsHoverImageAndClosesByItsId)
{
    const auto before = PrintWindowClient(m_view);
    Mouse(WM_MOUSEMOVE, 213, 8);
    const auto hovered = PrintWindowClient(m_view);
    const RECT changed = DifferenceBounds(*hovered, *before);
    EXPECT_FALSE(::IsRectEmpty(&changed));
    EXPECT_TRUE(Contains(kCloseButton, changed));

    Mouse(WM_LBUTTONDOWN, 213, 8);
    Mouse(WM_LBUTTONUP, 213, 8);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].itemId, 60001u);
    EXPECT_EQ(g_commands[0].itemClass, "imgbtn");
}

TEST_F(NoticeView, ADisabledButtonIsGreyAndClicksNothing)
{
    ASSERT_TRUE(m_view.EnableItem(9001, false));
    PumpMessages();
    const auto canvas = PrintWindowClient(m_view);
    EXPECT_EQ(CountColour(*canvas, kOkButton, kBlack), 0);
    EXPECT_GT(CountColour(*canvas, kOkButton, RGB(0xA2, 0xA2, 0xA2)), 0);

    Mouse(WM_MOUSEMOVE, 179, 101);
    Mouse(WM_LBUTTONDOWN, 179, 101);
    Mouse(WM_LBUTTONUP, 179, 101);
    EXPECT_TRUE(g_commands.empty());
}

} // namespace
