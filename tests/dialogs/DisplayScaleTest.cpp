#include "MainDialogHarness.h"

#include "bench/GuiObjectCount.h"
#include "dialogs/NotifyDlg.h"
#include "tests/support/AccessibleClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const wchar_t kSyncNow[] = L"立即同步";
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
// The push button's border colour (skin "normalbtn").
const COLORREF kButtonBorder = RGB(0x7D, 0x9E, 0xBC);

// One screen scale: its DPI, what it makes of a logical length, and the sizes
// both windows must have at it.
struct Scale
{
    UINT dpi;
    SIZE mainClient;
    SIZE noticeClient;

    double Factor() const { return dpi / 96.0; }
    // A logical length in device pixels, rounded as the system rounds.
    int Px(int logical) const { return ::MulDiv(logical, static_cast<int>(dpi), 96); }
};

// How long the modal loop runs before the display shows what a window painted.
const DWORD kShowTime = 150;

const Scale kScales[] = {
    {96, {490, 310}, {240, 145}},
    {120, {613, 388}, {300, 181}},
    {144, {735, 465}, {360, 218}},
    {192, {980, 620}, {480, 290}},
};

// Tells a running dialog that its monitor's scale is now 'dpi', suggesting
// the rectangle the system would: the layer's logical size at the new scale.
// It is put near the screen's corner, so that the largest window stays on
// the virtual display. The window has painted itself when this returns; the
// display shows it once the modal loop has run a little (kShowTime).
void ChangeScale(HWND host, const Scale& scale, SIZE client)
{
    RECT suggested = {10, 10, 10 + client.cx, 10 + client.cy};
    ::SendMessageW(host, WM_DPICHANGED, MAKEWPARAM(scale.dpi, scale.dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    ::UpdateWindow(ViewOf(host));
}

// The screen's device context, for asking it its DPI.
struct ScreenDC
{
    ScreenDC() : dc(::GetDC(nullptr)) {}
    ~ScreenDC() { ::ReleaseDC(nullptr, dc); }
    operator HDC() const { return dc; }
    HDC dc;
};

SIZE ClientSize(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// An element's rectangle on the screen.
RECT ScreenRect(CVxDialogView& view, UINT id)
{
    RECT rect = Element(view, id)->GetRect();
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The smallest rectangle (screen coordinates) holding every pixel of 'area'
// that is further than 'tolerance' from 'background' in a channel, or that
// is exactly 'ink' when one is given; empty when there is none.
RECT InkBox(const RECT& area, COLORREF background, int tolerance = 60, COLORREF ink = CLR_INVALID)
{
    const ScreenPixels shown(area);
    RECT box = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const COLORREF pixel = shown.Pixel(x, y);
            const bool inked =
                ink != CLR_INVALID
                    ? pixel == ink
                    : std::abs(GetRValue(pixel) - GetRValue(background)) > tolerance ||
                          std::abs(GetGValue(pixel) - GetGValue(background)) > tolerance ||
                          std::abs(GetBValue(pixel) - GetBValue(background)) > tolerance;
            if (!inked)
                continue;
            box.left = std::min<LONG>(box.left, area.left + x);
            box.top = std::min<LONG>(box.top, area.top + y);
            box.right = std::max<LONG>(box.right, area.left + x + 1);
            box.bottom = std::max<LONG>(box.bottom, area.top + y + 1);
        }
    return box.left == LONG_MAX ? RECT{} : box;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether the element under a point of the view (client coordinates) is the
// one with the id: the view's hit test, as a mouse move runs it.
bool HoverIs(CVxDialogView& view, POINT point, UINT id)
{
    ::SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    const CVxWindow* hovered = VxElementRegistry::Instance().GetElement(view.GetHoverElement());
    return hovered != nullptr && hovered->GetCmdID() == static_cast<int>(id);
}

// The middle of the header's close button at a scale: 42 logical pixels from
// the right edge, 31 x 17 large.
POINT CloseButtonMiddle(HWND host, const Scale& scale)
{
    return {ClientSize(host).cx - scale.Px(42) + scale.Px(15), scale.Px(8)};
}

// Checks a text element at a scale: its rectangle is its rectangle at 100 %
// scaled (give or take the rounding of the nested positions), its ink lies
// inside it, and the ink is as much taller than at 100 % as the scale makes
// the font. 'band' widens the searched rows beyond the rectangle.
void CheckText(CVxDialogView& view, UINT id, const Scale& scale, const RECT& atBase,
               const RECT& inkAtBase, COLORREF background, int band)
{
    const RECT rect = Element(view, id)->GetRect();
    EXPECT_NEAR(rect.left, atBase.left * scale.Factor(), 2) << scale.dpi;
    EXPECT_NEAR(rect.top, atBase.top * scale.Factor(), 2) << scale.dpi;
    EXPECT_NEAR(rect.bottom, atBase.bottom * scale.Factor(), 2) << scale.dpi;

    const RECT onScreen = ScreenRect(view, id);
    const RECT searched = {onScreen.left, onScreen.top - band, onScreen.right,
                           onScreen.bottom + band};
    const RECT ink = InkBox(searched, background);
    ASSERT_FALSE(::IsRectEmpty(&ink)) << "no text drawn at " << scale.dpi;
    EXPECT_TRUE(Contains(onScreen, ink)) << "ink outside the element at " << scale.dpi;
    const double height = (inkAtBase.bottom - inkAtBase.top) * scale.Factor();
    EXPECT_NEAR(ink.bottom - ink.top, height, 2.0) << scale.dpi;
    const double width = (inkAtBase.right - inkAtBase.left) * scale.Factor();
    EXPECT_NEAR(ink.right - ink.left, width, 0.1 * width + 2) << scale.dpi;
}

class DisplayScale : public MainDialogHarness
{
protected:
    DisplayScale() : MainDialogHarness(1) {}
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr))); }
    void TearDown() override { ::CoUninitialize(); }

    // Pixels that differ between two pictures of the window, the two clocks
    // left out: they move every second.
    int Differences(const ScreenPixels& a, const ScreenPixels& b)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return a.Width() * a.Height();
        RECT clocks[] = {Element(View(), CMainDlg::kServerTimeText)->GetRect(),
                         Element(View(), CMainDlg::kLocalTimeText)->GetRect()};
        int count = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                const POINT point = {x, y};
                if (::PtInRect(&clocks[0], point) || ::PtInRect(&clocks[1], point))
                    continue;
                count += a.Pixel(x, y) != b.Pixel(x, y);
            }
        return count;
    }
};

TEST_F(DisplayScale, TheMainWindowIsLaidOutDrawnHitAndReportedAtEveryScale)
{
    const UINT label = 8003; // "本机时间：", bold, on white
    RECT labelAtBase = {};
    RECT inkAtBase = {};
    m_script.Then("the window is up", [&] { return ::IsWindowVisible(m_dialog) != FALSE; })
        .Do("to 100 %", [&] { ChangeScale(m_dialog, kScales[0], kScales[0].mainClient); })
        .Wait(kShowTime)
        .Do("at 100 %", [&] {
            labelAtBase = Element(View(), label)->GetRect();
            const RECT onScreen = ScreenRect(View(), label);
            inkAtBase = InkBox(onScreen, kWhite);
            ASSERT_FALSE(::IsRectEmpty(&inkAtBase));
        });
    for (const Scale& scale : kScales)
        m_script
            .Do("to " + std::to_string(scale.dpi) + " DPI",
                [&, scale] { ChangeScale(m_dialog, scale, scale.mainClient); })
            .Wait(kShowTime)
            .Do("at " + std::to_string(scale.dpi) + " DPI", [&, scale] {
                const SIZE client = ClientSize(m_dialog);
                EXPECT_EQ(client.cx, scale.mainClient.cx) << scale.dpi;
                EXPECT_EQ(client.cy, scale.mainClient.cy) << scale.dpi;
                const SIZE view = ClientSize(ViewOf(m_dialog));
                EXPECT_EQ(view.cx, scale.mainClient.cx) << scale.dpi;

                CheckText(View(), label, scale, labelAtBase, inkAtBase, kWhite, scale.Px(5));

                EXPECT_TRUE(
                    HoverIs(View(), CloseButtonMiddle(m_dialog, scale), CMainDlg::kCloseButton))
                    << scale.dpi;

                // The accessible location of 立即同步 is where its border is drawn.
                AccessibleClient reader(ViewOf(m_dialog));
                ASSERT_TRUE(reader);
                const RECT location = reader.Location(reader.FindByName(kSyncNow));
                RECT lowerPart = {};
                ::GetWindowRect(m_dialog, &lowerPart);
                lowerPart.top = lowerPart.bottom - scale.Px(60);
                const RECT drawn = InkBox(lowerPart, kWhite, 0, kButtonBorder);
                EXPECT_TRUE(::EqualRect(&location, &drawn))
                    << scale.dpi << ": location " << location.left << "," << location.top << ","
                    << location.right << "," << location.bottom << " drawn " << drawn.left << ","
                    << drawn.top << "," << drawn.right << "," << drawn.bottom;
            });
    m_script.Do("close at the last scale",
                [&] { ClickAt(ViewOf(m_dialog), CloseButtonMiddle(m_dialog, kScales[3])); });
    EXPECT_EQ(Run(), IDCANCEL);
}

// The window starts at the screen's scale (96 DPI in the tests' prefix, 144 in
// the run of tests/dialogs/at-dpi.sh), goes to the other of 96 and 144 and
// back: it then looks exactly as it did at its start, and after the first
// round (which makes the fonts and pictures of the other scale) switching
// makes no GDI objects.
TEST_F(DisplayScale, SwitchingScalesBackAndForthLeaksNothingAndLooksLikeAStartAtThatScale)
{
    const UINT startDpi = static_cast<UINT>(::GetDeviceCaps(ScreenDC(), LOGPIXELSY));
    const Scale* base = nullptr;
    for (const Scale& scale : kScales)
        if (scale.dpi == startDpi)
            base = &scale;
    ASSERT_NE(base, nullptr) << "the screen is at " << startDpi << " DPI";
    const Scale& other = base->dpi == 96 ? kScales[2] : kScales[0];

    ScreenPixels atStart({0, 0, 1, 1});
    long gdiAfterFirstRound = -1;
    const auto picture = [&] {
        ::UpdateWindow(ViewOf(m_dialog));
        return CaptureWindow(m_dialog);
    };
    const auto gdiObjects = [] {
        return CountGuiObjects(::GetCurrentProcess(), ::GetCurrentProcessId()).gdiObjects;
    };
    m_script.Then("the window is up", [&] { return ::IsWindowVisible(m_dialog) != FALSE; })
        .Wait(kShowTime)
        .Do("at the start",
            [&] {
                const SIZE client = ClientSize(m_dialog);
                EXPECT_EQ(client.cx, base->mainClient.cx);
                EXPECT_EQ(client.cy, base->mainClient.cy);
                atStart = picture();
            })
        .Do("to the other scale", [&] { ChangeScale(m_dialog, other, other.mainClient); })
        .Wait(kShowTime)
        .Do("at the other scale",
            [&] {
                const ScreenPixels atOther = picture();
                EXPECT_EQ(atOther.Width(), other.mainClient.cx);
                ChangeScale(m_dialog, *base, base->mainClient);
            })
        .Wait(kShowTime)
        .Do("back",
            [&] {
                EXPECT_EQ(Differences(atStart, picture()), 0);
                gdiAfterFirstRound = gdiObjects();
                ASSERT_GT(gdiAfterFirstRound, 0);
            })
        .Do("five more rounds",
            [&] {
                for (int round = 0; round < 5; ++round) {
                    ChangeScale(m_dialog, other, other.mainClient);
                    ChangeScale(m_dialog, *base, base->mainClient);
                }
            })
        .Wait(kShowTime)
        .Do("back again",
            [&] {
                EXPECT_EQ(gdiObjects(), gdiAfterFirstRound);
                EXPECT_EQ(Differences(atStart, picture()), 0);
            })
        .Do("Esc", [&] { PressKey(m_dialog, VK_ESCAPE); });
    EXPECT_EQ(Run(), IDCANCEL);
}

// The notice at every scale, run once per scale: it ends with a click on its
// close button where that button is at the scale.
TEST(NoticeDisplayScale, TheNoticeIsLaidOutDrawnAndCutAtEveryScale)
{
    RECT textAtBase = {};
    RECT inkAtBase = {};
    for (const Scale& scale : kScales) {
        CNotifyDlg notice;
        ModalScript script;
        script.onTimeOut = [] { ::PostQuitMessage(0); };
        script.Then("the notice is up", [&] { return ::IsWindowVisible(notice) != FALSE; })
            .Do("to " + std::to_string(scale.dpi) + " DPI",
                [&] { ChangeScale(notice, scale, scale.noticeClient); })
            .Wait(kShowTime)
            .Do("at " + std::to_string(scale.dpi) + " DPI",
                [&] {
                    const SIZE client = ClientSize(notice);
                    EXPECT_EQ(client.cx, scale.noticeClient.cx) << scale.dpi;
                    EXPECT_EQ(client.cy, scale.noticeClient.cy) << scale.dpi;
                    CVxDialogView& view = notice.GetView();
                    if (scale.dpi == 96) {
                        textAtBase = Element(view, CNotifyDlg::kSentenceText)->GetRect();
                        inkAtBase = InkBox(ScreenRect(view, CNotifyDlg::kSentenceText), kWhite);
                    }
                    CheckText(view, CNotifyDlg::kSentenceText, scale, textAtBase, inkAtBase, kWhite,
                              scale.Px(8));

                    // The corner steps grow with the scale: two logical pixels cut
                    // from the outermost row, one from the next.
                    const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
                    ASSERT_NE(::GetWindowRgn(notice, region), ERROR);
                    const int last = client.cx - 1;
                    EXPECT_FALSE(::PtInRegion(region, scale.Px(2) - 1, 0)) << scale.dpi;
                    EXPECT_TRUE(::PtInRegion(region, scale.Px(2), 0)) << scale.dpi;
                    EXPECT_FALSE(::PtInRegion(region, scale.Px(1) - 1, scale.Px(1))) << scale.dpi;
                    EXPECT_TRUE(::PtInRegion(region, scale.Px(1), scale.Px(1))) << scale.dpi;
                    EXPECT_TRUE(::PtInRegion(region, 0, scale.Px(2))) << scale.dpi;
                    EXPECT_FALSE(::PtInRegion(region, last - scale.Px(2) + 1, client.cy - 1))
                        << scale.dpi;
                    EXPECT_TRUE(::PtInRegion(region, last - scale.Px(2), client.cy - 1))
                        << scale.dpi;
                    ::DeleteObject(region);
                })
            .Do("close", [&] { ClickAt(ViewOf(notice), CloseButtonMiddle(notice, scale)); });
        EXPECT_EQ(notice.DoModal(), IDCANCEL) << scale.dpi;
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(script.Completed()) << scale.dpi;
    }
}

} // namespace
