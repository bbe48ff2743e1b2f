// Real-window elements in a real view: the owner's native windows follow
// their elements, are shown and hidden with the containers above them, are
// found late, and are reported to the owner when their element moves.
#include "skin/controls/VxRealWnd.h"

#include "tests/skin/controls/ControlTestSupport.h"
#include "tests/skin/controls/OwnedViewSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr char kSkins[] = "<skins/>";
constexpr char kStyles[] =
    R"(<style><class name="hot" crhover="FF0000" crbghover="00FF00"/></style>)";

// A window at the top left of the body; below it a dialog holding one
// directly, one in a nested dialog and one whose element is hidden.
constexpr char kLayer[] = R"(<layer width="300" height="200"><body>
  <realwnd id="21" ctrlid="601" pos="10,20,110,70"/>
  <dlg id="30" pos="0,100,-0,-0">
    <realwnd id="22" ctrlid="602" pos="5,5,45,45"/>
    <dlg pos="50,0,-0,-0"><realwnd id="23" ctrlid="603" pos="5,5,45,45"/></dlg>
    <realwnd id="24" ctrlid="604" pos="200,5,240,45" show="0"/>
  </dlg>
</body></layer>)";

constexpr RECT kTopLeft = {10, 20, 110, 70};
constexpr COLORREF kRed = RGB(255, 0, 0);

int Area(const RECT& rect)
{
    return VxRectWidth(rect) * VxRectHeight(rect);
}

class RealWindow : public OwnedView
{
protected:
    void SetUp() override { Open(kSkins, kStyles, kLayer, 300, 200); }

    CVxRealWnd& Element(int id)
    {
        CVxWindow* element = m_view.FindChildByCmdID(id);
        EXPECT_NE(element, nullptr) << id;
        EXPECT_TRUE(element->IsClass("realwnd")) << id;
        return *static_cast<CVxRealWnd*>(element);
    }
};

TEST_F(RealWindow, FollowsItsElementAndTellsTheOwnerTheNewRectangle)
{
    OwnedChildWindow window(m_view, 601, kRed);
    m_view.ShowAllRealWindows(true);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.RectInView(), kTopLeft);
    ShowOnDisplay();
    EXPECT_EQ(CountColour(*CaptureScreen(m_view), kTopLeft, kRed), Area(kTopLeft));

    m_log.resized.clear();
    ASSERT_EQ(Element(21).SetAttribute("pos", "30,40,-30,-40", false), S_FALSE);
    const RECT moved = {30, 40, 270, 160};
    EXPECT_EQ(Element(21).GetRect(), moved);
    ASSERT_EQ(m_log.resized.size(), 1u);
    const VxRealWndResizedNotify& notice = m_log.resized[0];
    EXPECT_EQ(notice.hdr.hwndFrom, m_view.m_hWnd);
    EXPECT_EQ(notice.hdr.idFrom, kVxDialogViewId);
    EXPECT_EQ(notice.hdr.code, static_cast<UINT>(VXNM_REALWND_RESIZED));
    EXPECT_EQ(notice.itemId, 21u);
    EXPECT_EQ(notice.rect, moved);
    EXPECT_EQ(window.RectInView(), moved);
    EXPECT_TRUE(window.IsVisible());

    // The window draws itself at its new place.
    PumpMessages();
    EXPECT_EQ(CountColour(*CaptureScreen(m_view), moved, kRed), Area(moved));

    // Placing the element where it is changes nothing and tells nobody.
    const int changes = window.PositionChanges();
    m_view.LayoutPanels();
    EXPECT_EQ(m_log.resized.size(), 1u);
    EXPECT_EQ(window.PositionChanges(), changes);

    // A larger view moves the far edges; the display shows the window there
    // and only there.
    ::SetWindowPos(m_parent, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    m_view.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(m_parent);
    PumpMessages();
    const RECT larger = {30, 40, 370, 260};
    ASSERT_EQ(m_log.resized.size(), 2u);
    EXPECT_EQ(m_log.resized[1].rect, larger);
    EXPECT_EQ(window.RectInView(), larger);
    const auto screen = CaptureScreen(m_view);
    EXPECT_EQ(CountColour(*screen, larger, kRed), Area(larger));
    EXPECT_EQ(CountColour(*screen, {0, 0, 400, 300}, kRed), Area(larger));
}

TEST_F(RealWindow, AWindowIsLookedUpAtEveryUseUntilItExists)
{
    CVxRealWnd& element = Element(21);
    m_view.ShowAllRealWindows(true);
    EXPECT_EQ(element.GetRealHwnd(), nullptr);

    // The element moves and says so, with no window to move.
    m_log.resized.clear();
    element.SetAttribute("pos", "20,30", false);
    EXPECT_EQ(m_log.resized.size(), 1u);

    auto window = std::make_unique<OwnedChildWindow>(m_view, 601, kRed);
    EXPECT_FALSE(window->IsVisible());
    m_view.ShowAllRealWindows(true);
    EXPECT_EQ(element.GetRealHwnd(), window->Handle());
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->RectInView(), element.GetRect());

    // A window made again after the first one was destroyed is found too.
    window = std::make_unique<OwnedChildWindow>(m_view, 601, kRed);
    SendElementMessage(&element, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(element.GetRealHwnd(), window->Handle());
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->RectInView(), element.GetRect());
}

TEST_F(RealWindow, HidingAContainerHidesTheWindowsBelowItAndShowingItOnlyTheVisibleOnes)
{
    OwnedChildWindow top(m_view, 601, kRed);
    OwnedChildWindow direct(m_view, 602, kRed);
    OwnedChildWindow nested(m_view, 603, kRed);
    OwnedChildWindow hiddenElement(m_view, 604, kRed);
    m_view.ShowAllRealWindows(true);
    EXPECT_TRUE(top.IsVisible());
    EXPECT_TRUE(direct.IsVisible());
    EXPECT_TRUE(nested.IsVisible());
    EXPECT_FALSE(hiddenElement.IsVisible());
    EXPECT_EQ(nested.RectInView(), (RECT{55, 105, 95, 145}));
    EXPECT_EQ(hiddenElement.RectInView(), (RECT{200, 105, 240, 145})) << "placed all the same";

    CVxWindow* dialog = m_view.FindChildByCmdID(30);
    ASSERT_NE(dialog, nullptr);
    SendElementMessage(dialog, WM_SHOWWINDOW, FALSE, 0);
    EXPECT_TRUE(top.IsVisible());
    EXPECT_FALSE(direct.IsVisible());
    EXPECT_FALSE(nested.IsVisible());
    EXPECT_FALSE(hiddenElement.IsVisible());

    // An element shown while its container is hidden keeps its window hidden.
    SendElementMessage(&Element(24), WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(Element(24).IsVisible(false));
    EXPECT_FALSE(hiddenElement.IsVisible());

    SendElementMessage(dialog, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(direct.IsVisible());
    EXPECT_TRUE(nested.IsVisible());
    EXPECT_TRUE(hiddenElement.IsVisible()) << "its element is visible now";
    SendElementMessage(&Element(24), WM_SHOWWINDOW, FALSE, 0);
    EXPECT_FALSE(hiddenElement.IsVisible());

    m_view.ShowAllRealWindows(false);
    EXPECT_FALSE(top.IsVisible());
    EXPECT_FALSE(direct.IsVisible());
    EXPECT_FALSE(nested.IsVisible());
}

TEST_F(RealWindow, TearingTheLayoutDownHidesTheWindowAndLeavesItToTheOwner)
{
    OwnedChildWindow window(m_view, 601, kRed);
    m_view.ShowAllRealWindows(true);
    ASSERT_TRUE(window.IsVisible());
    ASSERT_TRUE(m_view.LoadLayer("<layer><body/></layer>"));
    EXPECT_FALSE(window.IsVisible());
    EXPECT_TRUE(::IsWindow(window.Handle()));
    EXPECT_EQ(::GetParent(window.Handle()), m_view.m_hWnd);
}

TEST_F(RealWindow, DrawsOnlyItsBackgroundAndNeverRepaintsForHoverOrPress)
{
    PlacedLayout layout(
        R"(<realwnd class="hot" pos="5,5,45,25" crbg="0000FF" crtext="FF0000">MMM</realwnd>)", 60,
        40);
    CVxRealWnd& element = *static_cast<CVxRealWnd*>(layout.First());
    EXPECT_FALSE(element.NeedRedrawWhenStateChange());
    ViewCanvas canvas(60, 40, RGB(1, 99, 7));
    layout.Paint(canvas);
    EXPECT_EQ(canvas.Count({5, 5, 45, 25}, RGB(0, 0, 255)), 800) << "the text is not drawn";
    EXPECT_TRUE(canvas.UntouchedOutside({5, 5, 45, 25}));

    // Without a host view there is nothing to find, move or show.
    EXPECT_EQ(element.GetRealHwnd(), nullptr);
    SendElementMessage(&element, WM_SHOWWINDOW, TRUE, 0);
    Place(layout.Dialog(), 1, 1, 60, 40);
    SendElementMessage(&element, WM_DESTROY, 0, 0);

    EXPECT_EQ(element.SetAttribute("ctrlid", "7", false), S_FALSE);
    EXPECT_EQ(element.GetCtrlId(), 7);
    EXPECT_EQ(element.SetAttribute("mempointer", "7", false), E_FAIL);
    EXPECT_EQ(element.SetAttribute("ctrlId", "7", false), E_FAIL);
}

} // namespace
