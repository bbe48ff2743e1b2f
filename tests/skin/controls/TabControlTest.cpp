// The tab control: where its headers lie, how they are drawn in each state,
// how a click through a real view asks the owner and switches pages (with
// their native windows), and what absurd layouts and indexes do.
#include "skin/controls/VxTab.h"
#include "skin/controls/VxTabCtrl.h"

#include "tests/skin/controls/ControlTestSupport.h"
#include "tests/skin/controls/OwnedViewSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Header skin: a green face, yellow under the mouse, magenta when selected.
// Frame skin: a grey face. Icons: the three images of the close button;
// splitter: the 7 x 13 arrow; "tall": one 47 x 48 image of the clock.
constexpr char kSkins[] = R"(<skins>
  <button name="hdr" bg="000000" border="000080" bgup="00FF00" bgdown="00FF00"
          bguphover="FFFF00" bgdownhover="FFFF00" bguppush="FF00FF" bgdownpush="FF00FF"/>
  <button name="frame" bg="808080" border="808080" bgup="C0C0C0" bgdown="C0C0C0"
          bguphover="404040" bgdownhover="404040" bguppush="404040" bgdownpush="404040"/>
  <png name="icons" src="502" subwidth="31"/>
  <png name="split" src="510"/>
  <png name="tall" src="501" subwidth="47"/>
</skins>)";

// Four style classes: "tabs" gives titles a text colour and a hover colour, "inset" gives the page
// margins, and the last two set fonts. The font tests compare canvases rather than naming what
// each font index looks like.
constexpr char kStyles[] = R"(<style>
  <class name="tabs" crtext="0000FF" crhover="FF0000"/>
  <class name="inset" x-margin="3" y-margin="2"/>
  <class name="boldhover" hoverfont="0004"/>
  <class name="underlined" font="0002" hoverfont="0004"/>
</style>)";

// The canvas background is an odd colour that no skin uses, so any pixel still showing it was
// never painted.
constexpr COLORREF kCanvas = RGB(1, 99, 7);
// The next three faces mirror the "hdr" skin's bgup, bguphover and bguppush colours; the tests
// tell a header's state by which of them it shows.
constexpr COLORREF kNormalFace = RGB(0, 255, 0);
constexpr COLORREF kHoverFace = RGB(255, 255, 0);
constexpr COLORREF kSelectedFace = RGB(255, 0, 255);
// The frame skin's face, used to find the page frame below or beside the header strip.
constexpr COLORREF kFrameFace = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkGreen = RGB(0, 0x80, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Assumes the layout's first element is the tab control, which holds for every layout in this
// file; the cast is unchecked.
CVxTabCtrl& TabsOf(PlacedLayout& layout)
{
    return *static_cast<CVxTabCtrl*>(layout.First());
}

// Records a test failure if the index is refused but still returns the zeroed rectangle, so the
// caller can go on comparing.
RECT ItemRect(const CVxTabCtrl& tabs, int index)
{
    RECT rect = {};
    EXPECT_TRUE(tabs.GetItemRect(index, rect)) << index;
    return rect;
}

// Takes the rectangle by value, so the caller's copy is left as it was.
RECT Offset(RECT rect, int dx, int dy)
{
    ::OffsetRect(&rect, dx, dy);
    return rect;
}

// Sends only the button-up, which is enough to switch pages here; no button-down is needed for a
// header click to select.
void ReleaseButtonAt(CVxTabCtrl& tabs, int x, int y)
{
    SendElementMessage(&tabs, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class TabControl : public testing::Test
{
protected:
    // Controls must be registered before any layout is parsed. ASSERT stops the test if the skin
    // or style tables fail to load, because every later pixel check depends on them.
    void SetUp() override
    {
        VxRegisterControls();
        ASSERT_TRUE(VxSkinPool::Instance().LoadTableText(kSkins));
        ASSERT_TRUE(VxStylePool::Instance().LoadTableText(kStyles));
    }
};

// Worked cases with the control's left at 5 and top at 6. Case one: tabpos 10 gives left 15, and
// the step is 80 + 4 = 84. Case two: the tall skin gives a 47 x 48 header, and the step down is 48
// + 4 = 52. Case three: tabwidth 30 overrides the skin's width while its height stays, and tabpos
// -3 lifts the top to 3. Case four: the step is 47 - 7 = 40. In the last two cases the headers are
// empty, so the step equals the spacing.
TEST_F(TabControl, HeadersLieInARowOrAColumn)
{
    // The tab control spans (5, 6)-(395, 294); each case gives the first
    // header and the step from one header to the next.
    const struct
    {
        const char* attributes;
        RECT first;
        SIZE step;
    } cases[] = {
        {R"(tabwidth="80" tabheight="20" tabspacing="4" tabpos="10")", {15, 6, 95, 26}, {84, 0}},
        {R"(tabalign="left" tabskin="tall" tabspacing="4")", {5, 6, 52, 54}, {0, 52}},
        {R"(tabalign="left" tabskin="tall" tabwidth="30" tabspacing="4" tabpos="-3")",
         {5, 3, 35, 51},
         {0, 52}},
        {R"(tabskin="tall" tabheight="10" tabspacing="-7")", {5, 6, 52, 16}, {40, 0}},
        // Without a header size every header is empty.
        {R"(tabspacing="6" tabpos="2")", {7, 6, 7, 6}, {6, 0}},
        {R"(tabskin="nosuch" tabalign="left" tabspacing="6")", {5, 6, 5, 6}, {0, 6}},
    };
    for (const auto& c : cases) {
        // The pos "5,6,-5,-6" is read here as insets from each edge, which is why the control
        // spans (5, 6)-(395, 294) in a 400 x 300 layout.
        const std::string xml = std::string("<tabctrl pos=\"5,6,-5,-6\" ") + c.attributes +
                                "><tab/><tab/><tab/></tabctrl>";
        PlacedLayout layout(xml.c_str(), 400, 300);
        CVxTabCtrl& tabs = TabsOf(layout);
        ASSERT_EQ(tabs.GetPageCount(), 3u) << c.attributes;
        // Each header must equal the first one shifted i steps along the row or column.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ItemRect(tabs, i), Offset(c.first, i * static_cast<int>(c.step.cx),
                                                i * static_cast<int>(c.step.cy)))
                << c.attributes << ", header " << i;
        // Negative indexes, one past the end and both int extremes must all be refused.
        for (const int absurd : {-1, 3, INT_MAX, INT_MIN}) {
            // Preset to non-zero values so a failed call cannot look like a success by
            // coincidence; only the return value is checked.
            RECT rect = {1, 2, 3, 4};
            EXPECT_FALSE(tabs.GetItemRect(absurd, rect)) << c.attributes << ", " << absurd;
        }

        // A click inside the last header selects it; empty headers take no
        // click.
        const RECT last = ItemRect(tabs, 2);
        // The bottom-right pixel just inside the header. For an empty header such as {7,6,7,6},
        // this point (6,5) lies outside it, so the selection stays at 0.
        ReleaseButtonAt(tabs, last.right - 1, last.bottom - 1);
        EXPECT_EQ(tabs.GetCurSel(), ::IsRectEmpty(&last) ? 0 : 2) << c.attributes;
    }
}

TEST_F(TabControl, EveryTabChildIsAPageThatFillsThePageRectangle)
{
    // The first tab's own pos of 1,1,10,10 is ignored, since each page must fill the page
    // rectangle. The dlg and the text between the tabs are not pages, so they are dropped.
    const char* const kPages = R"(
        <tab title="One" pos="1,1,10,10"><text id="11" pos="0,0">x</text></tab>
        <dlg id="90"><text id="91">not a page</text></dlg>
        <text id="92">not a page</text>
        <tab title="Two" id="12"><text id="21" pos="2,3">y</text></tab>)";
    // Worked numbers for "top": the frame top is 6 + 20 + 3 = 29, and the y-margin of 2 gives 31.
    // The left is 5 + 3 = 8. For "left": 5 + 50 + 3 + 3 = 61 and 6 + 2 = 8. In both cases the
    // right is 395 - 3 and the bottom is 294 - 2.
    const struct
    {
        const char* alignment;
        RECT pageRect;
    } cases[] = {
        // Below the 20-pixel strip and the 3-pixel gap, less the margins.
        {"top", {8, 31, 392, 292}},
        // Right of the 50-pixel strip and the gap.
        {"left", {61, 8, 392, 292}},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<tabctrl class=\"inset\" pos=\"5,6,-5,-6\" ") +
                                "tabwidth=\"50\" tabheight=\"20\" framepos=\"3\" tabalign=\"" +
                                c.alignment + "\">" + kPages + "</tabctrl>";
        PlacedLayout layout(xml.c_str(), 400, 300);
        CVxTabCtrl& tabs = TabsOf(layout);
        ASSERT_EQ(tabs.GetPageCount(), 2u) << c.alignment;
        EXPECT_EQ(tabs.GetPageRect(), c.pageRect) << c.alignment;
        EXPECT_EQ(tabs.GetPage(0)->GetTitle(), L"One");
        EXPECT_EQ(tabs.GetPage(1)->GetTitle(), L"Two");
        // Both pages have the same rectangle and the tab control as parent, whether visible or
        // not; only the first page is shown at first.
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(tabs.GetPage(i)->GetRect(), c.pageRect) << c.alignment << ", page " << i;
            EXPECT_EQ(tabs.GetPage(i)->GetParentHandle(), tabs.GetHandle());
        }
        EXPECT_TRUE(tabs.GetPage(0)->IsVisible(false));
        EXPECT_FALSE(tabs.GetPage(1)->IsVisible(false));

        // Only the pages' elements are found; a hidden page is laid out too.
        for (const int ignored : {90, 91, 92})
            EXPECT_EQ(layout.Find(ignored), nullptr) << ignored;
        // Find by id reaches the page itself, and also an element on the hidden second page. That
        // element is placed relative to the page rectangle at 2,3.
        EXPECT_EQ(layout.Find(12), tabs.GetPage(1));
        ASSERT_NE(layout.Find(21), nullptr);
        EXPECT_EQ(layout.Find(21)->GetRect().left, c.pageRect.left + 2);
        EXPECT_EQ(layout.Find(21)->GetRect().top, c.pageRect.top + 3);

        // The strip answers for the tab control, the page area for the
        // selected page.
        const CVxWindow* first = layout.Find(11);
        ASSERT_NE(first, nullptr);
        const POINT inFirst = {first->GetRect().left, first->GetRect().top};
        // Hit testing goes down to the element on the selected page.
        EXPECT_EQ(tabs.HitTest(inFirst.x, inFirst.y, true), first->GetHandle());
        EXPECT_EQ(tabs.HitTest(c.pageRect.right - 1, c.pageRect.bottom - 1, true),
                  tabs.GetPage(0)->GetHandle());
        // (5, 6) is the control's own top-left corner in the strip. (395, 294) is the exclusive
        // bottom-right corner, so it hits nothing.
        EXPECT_EQ(tabs.HitTest(5, 6, true), tabs.GetHandle());
        EXPECT_EQ(tabs.HitTest(395, 294, true), 0u);
        const POINT inSecond = {layout.Find(21)->GetRect().left, layout.Find(21)->GetRect().top};
        // An element on a hidden page is not hit until its page becomes selected.
        EXPECT_NE(tabs.HitTest(inSecond.x, inSecond.y, true), layout.Find(21)->GetHandle());
        EXPECT_TRUE(tabs.SetCurSel(1));
        EXPECT_EQ(tabs.HitTest(inSecond.x, inSecond.y, true), layout.Find(21)->GetHandle());
    }
}

// Three 60 x 20 headers two pixels apart over a 240 x 120 area; the first
// page has a white label, the second a cyan one.
constexpr char kPaintedTabs[] = R"(
    <tabctrl %s pos="0,0,-0,-0" tabskin="hdr" frameskin="frame" tabwidth="60" tabheight="20"
             tabspacing="2">
      <tab title="Mill"><text pos="10,30" crbg="FFFFFF">page one</text></tab>
      <tab title="Mill"><text pos="10,30" crbg="00FFFF">page two</text></tab>
      <tab title="Mill"/>
    </tabctrl>)";

// Fills the %s in kPaintedTabs with extra attributes, such as a style class, that each test
// varies.
std::string PaintedTabs(const char* attributes)
{
    char xml[1024];
    std::snprintf(xml, sizeof(xml), kPaintedTabs, attributes);
    return xml;
}

TEST_F(TabControl, DrawsEachHeaderByItsStateAndOnlyTheSelectedPage)
{
    // Headers sit at x = 0, 62 and 124, each 60 wide. The move to x = 130 falls in the third
    // header.
    PlacedLayout layout(PaintedTabs(R"(class="tabs")").c_str(), 240, 120);
    CVxTabCtrl& tabs = TabsOf(layout);
    SendElementMessage(&tabs, WM_MOUSEMOVE, 0, MAKELPARAM(130, 10));
    EXPECT_EQ(tabs.GetHoverItem(), 2);

    ViewCanvas canvas(240, 120, kCanvas);
    layout.Paint(canvas);
    // x = 4 lies in header 0 (selected), 66 in header 1, 128 in header 2 (hovered), and 190 past
    // the last header's right edge of 184.
    EXPECT_EQ(canvas.Pixel(4, 4), kSelectedFace);
    EXPECT_EQ(canvas.Pixel(66, 4), kNormalFace);
    EXPECT_EQ(canvas.Pixel(128, 4), kHoverFace);
    EXPECT_EQ(canvas.Pixel(190, 4), kCanvas) << "no fourth header";
    EXPECT_EQ(canvas.Pixel(230, 110), kFrameFace);
    // Only the selected page's content is drawn; its white label shows, while the hidden page's
    // cyan label must not.
    EXPECT_GT(canvas.CountAll(kWhite), 0);
    EXPECT_EQ(canvas.CountAll(kCyan), 0) << "the second page is not drawn";

    // The pointer over the selected header or away from the headers lights
    // none of them.
    for (const POINT at : {POINT{30, 10}, POINT{200, 60}}) {
        SendElementMessage(&tabs, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(tabs.GetHoverItem(), -1);
    }
    SendElementMessage(&tabs, WM_MOUSEMOVE, 0, MAKELPARAM(70, 10));
    EXPECT_EQ(tabs.GetHoverItem(), 1);
    // WM_MOUSELEAVE clears the hover item even without a move away first.
    SendElementMessage(&tabs, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(tabs.GetHoverItem(), -1);

    // Switching the selection swaps which header shows the selected face and which page label is
    // drawn.
    ASSERT_TRUE(tabs.SetCurSel(1));
    ViewCanvas second(240, 120, kCanvas);
    layout.Paint(second);
    EXPECT_EQ(second.Pixel(4, 4), kNormalFace);
    EXPECT_EQ(second.Pixel(66, 4), kSelectedFace);
    EXPECT_EQ(second.Pixel(128, 4), kNormalFace);
    EXPECT_EQ(second.CountAll(kWhite), 0);
    EXPECT_GT(second.CountAll(kCyan), 0);
}

TEST_F(TabControl, TitlesTakeTheTitleColourAndTheSelectedOneTheHoverColour)
{
    // These rectangles sit 2 pixels inside headers 0 and 1, so they catch title ink rather than
    // header borders.
    const RECT selected = {2, 2, 58, 18};
    const RECT unselected = {64, 2, 120, 18};
    const struct
    {
        const char* attributes;
        COLORREF unselectedTitle;
        COLORREF selectedTitle;
    } cases[] = {
        {R"(class="tabs")", kBlue, kRed},
        {R"(class="tabs" tabtext="008000")", kDarkGreen, kRed},
        {R"(tabtext="008000")", kDarkGreen, kDarkGreen},
        {"", kBlack, kBlack},
    };
    for (const auto& c : cases) {
        PlacedLayout layout(PaintedTabs(c.attributes).c_str(), 240, 120);
        ViewCanvas canvas(240, 120, kCanvas);
        layout.Paint(canvas);
        EXPECT_GT(canvas.Count(unselected, c.unselectedTitle), 0) << c.attributes;
        EXPECT_GT(canvas.Count(selected, c.selectedTitle), 0) << c.attributes;
        // When the two colours differ, each must stay in its own header so a swap is caught.
        if (c.unselectedTitle != c.selectedTitle) {
            EXPECT_EQ(canvas.Count(unselected, c.selectedTitle), 0) << c.attributes;
            EXPECT_EQ(canvas.Count(selected, c.unselectedTitle), 0) << c.attributes;
        }
        // The drawing surface gets its colour back.
        EXPECT_EQ(::GetTextColor(canvas.DC()), RGB(0, 0, 0)) << c.attributes;
    }
}

TEST_F(TabControl, TheSelectedTitleTakesTheSelectedFontOrElseTheHoverFont)
{
    // The layout is destroyed when the lambda returns, but the canvas is kept. Once the layout is
    // gone, the canvas's font must be the pool's font 0 again.
    const auto paint = [](const char* attributes) {
        PlacedLayout layout(PaintedTabs(attributes).c_str(), 240, 120);
        auto canvas = std::make_unique<ViewCanvas>(240, 120, kCanvas);
        layout.Paint(*canvas);
        EXPECT_EQ(::GetCurrentObject(canvas->DC(), OBJ_FONT), VxFontPool::Instance().GetFont(0))
            << attributes << ": the surface gets its font back";
        return canvas;
    };
    const RECT selectedHeader = {0, 0, 60, 20};
    const auto plain = paint(R"(tabtext="000000")");
    const auto bold = paint(R"(tabtext="000000" Selfont="0004")");
    // Selfont alone must change something, and only inside the first header, which is the selected
    // one.
    RECT differences = bold->DifferenceBounds(*plain);
    EXPECT_FALSE(::IsRectEmpty(&differences));
    EXPECT_TRUE(Contains(selectedHeader, differences)) << "only the selected title changes";

    // A style with a hover font and no font gives the selected title the
    // hover font; a style with a font keeps it there.
    differences = paint(R"(class="boldhover" tabtext="000000")")->DifferenceBounds(*bold);
    EXPECT_TRUE(::IsRectEmpty(&differences));
    const auto underlined = paint(R"(class="underlined" tabtext="000000")");
    const auto underlinedBold = paint(R"(class="underlined" tabtext="000000" Selfont="0004")");
    differences = underlined->DifferenceBounds(*plain);
    // The style's font changes pixels outside the selected header, because every title, not only
    // the selected one, uses it.
    EXPECT_FALSE(Contains(selectedHeader, differences)) << "every title is underlined";
    // Given a style font, Selfont still changes the selected title alone.
    differences = underlinedBold->DifferenceBounds(*underlined);
    EXPECT_FALSE(::IsRectEmpty(&differences));
    EXPECT_TRUE(Contains(selectedHeader, differences));
}

// Spacing -20 puts the headers at 0-60, 40-100 and 80-140. x = 50 lies where headers 0 and 1
// overlap, and x = 90 where headers 1 and 2 overlap. When 0 is selected, header 1 covers x = 90
// with the normal face. When 1 is selected, it covers both points.
TEST_F(TabControl, TheSelectedHeaderLiesOnTopOfItsNeighbours)
{
    // 60-pixel headers 40 pixels apart overlap by 20 pixels.
    for (const int selection : {0, 1}) {
        const std::string xml =
            "<tabctrl pos=\"0,0,-0,-0\" tabskin=\"hdr\" tabwidth=\"60\" tabheight=\"20\" "
            "tabspacing=\"-20\" cursel=\"" +
            std::to_string(selection) + "\"><tab/><tab/><tab/></tabctrl>";
        PlacedLayout layout(xml.c_str(), 200, 60);
        ViewCanvas canvas(200, 60, kCanvas);
        layout.Paint(canvas);
        EXPECT_EQ(canvas.Pixel(50, 3), kSelectedFace) << selection;
        EXPECT_EQ(canvas.Pixel(90, 3), selection == 1 ? kSelectedFace : kNormalFace) << selection;
    }
}

// Headers are 40 x 20 with 20-pixel gaps. Each expected splitter sits inside a gap and spans the
// full strip thickness across it, so it depends on the alignment.
TEST_F(TabControl, IconsSitAtTheirOffsetAndSplittersBetweenTheHeaders)
{
    const struct
    {
        const char* alignment;
        RECT splitters[2];
    } cases[] = {
        // The 20-pixel gaps narrowed to the arrow's 7 pixels (rounded).
        {"top", {{46, 0, 54, 20}, {106, 0, 114, 20}}},
        // The 20-pixel gaps narrowed to its 13 pixels.
        {"left", {{0, 23, 40, 37}, {0, 63, 40, 77}}},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<tabctrl pos=\"0,0,-0,-0\" tabalign=\"") +
                                c.alignment +
                                "\" tabwidth=\"40\" tabheight=\"20\" tabspacing=\"20\" "
                                "iconskin=\"icons\" icon-x=\"3\" icon-y=\"2\" "
                                "splitterskin=\"split\"><tab/><tab/><tab/></tabctrl>";
        PlacedLayout layout(xml.c_str(), 200, 120);
        ViewCanvas canvas(200, 120, kCanvas);
        layout.Paint(canvas);

        // The expected picture is built by drawing the same skins directly: the whole arrow in
        // each gap, and icon subimage i at header i offset by icon-x and icon-y.
        ViewCanvas expected(200, 120, kCanvas);
        for (const RECT& splitter : c.splitters)
            VxSkinPool::Instance().Get("split")->Draw(expected.DC(), splitter, kVxWholeImage);
        for (int i = 0; i < 3; ++i)
            VxSkinPool::Instance().Get("icons")->Draw(expected.DC(),
                                                      Offset(ItemRect(TabsOf(layout), i), 3, 2), i);
        const RECT differences = canvas.DifferenceBounds(expected);
        EXPECT_TRUE(::IsRectEmpty(&differences))
            << c.alignment << ": differences in " << differences.left << ',' << differences.top
            << '-' << differences.right << ',' << differences.bottom;
        // Guards against a pass caused by neither canvas being drawn at all.
        EXPECT_FALSE(canvas.Untouched()) << c.alignment;
    }
}

// Where a colour starts and ends along a row or down a column of a canvas.
struct ColourRun
{
    // Both stay -1 when the colour never appears.
    int first = -1;
    int end = -1;
    bool operator==(const ColourRun& other) const
    {
        return first == other.first && end == other.end;
    }
};

// Records the first matching step index and one past the last matching one. Non-matching pixels in
// between do not end the run, so it measures the span from first to last occurrence.
ColourRun RunOf(const TestCanvas& canvas, POINT from, POINT step, int length, COLORREF color)
{
    ColourRun run;
    for (int i = 0; i < length; ++i) {
        if (canvas.Pixel(from.x + i * step.x, from.y + i * step.y) != color)
            continue;
        if (run.first < 0)
            run.first = i;
        run.end = i + 1;
    }
    return run;
}

// Scales a run from 100 % to 200 % by doubling both ends.
ColourRun Doubled(const ColourRun& run)
{
    return {2 * run.first, 2 * run.end};
}

// Three 60 x 20 headers 2 pixels apart and 5 in, the frame 3 below them and
// the page inset by the style's margins, with their titles or without.
std::string ScaledTabs(const char* title)
{
    return std::string(R"(<tabctrl class="inset" pos="0,0,-0,-0" tabskin="hdr" frameskin="frame"
        tabwidth="60" tabheight="20" tabspacing="2" tabpos="5" framepos="3" tabtext="000000"
        Selfont="0004">)") +
           "<tab title=\"" + title + "\"/><tab title=\"" + title + "\"/><tab title=\"" + title +
           "\"/></tabctrl>";
}

struct PaintedAtScale
{
    std::unique_ptr<PlacedLayout> layout;
    std::unique_ptr<ViewCanvas> canvas;
};

// The layout is placed once at construction. After the scale is set it is placed again so that
// every length is recomputed at that scale. Both objects are heap-held so the returned struct can
// be moved while the canvas keeps what was painted.
PaintedAtScale PaintAt(const std::string& xml, unsigned dpi, int width, int height)
{
    PaintedAtScale painted;
    painted.layout = std::make_unique<PlacedLayout>(xml.c_str(), width, height);
    painted.layout->Dialog().SetScale(VxScale(dpi));
    Place(painted.layout->Dialog(), 0, 0, width, height);
    painted.canvas = std::make_unique<ViewCanvas>(width, height, kCanvas);
    painted.layout->Paint(*painted.canvas);
    return painted;
}

// At 200 % every length of the tab control doubles: the headers, their
// spacing and offset, the frame's gap, the page's margins, the skins' borders
// and insets, and the titles' height.
TEST_F(TabControl, AtTwiceTheScaleEveryLengthDoubles)
{
    // The same markup is painted at 96 and 192 dpi on canvases of 240 x 120 and 480 x 240.
    const PaintedAtScale small = PaintAt(ScaledTabs("Mill"), 96, 240, 120);
    const PaintedAtScale large = PaintAt(ScaledTabs("Mill"), 192, 480, 240);
    const CVxTabCtrl& smallTabs = TabsOf(*small.layout);
    const CVxTabCtrl& largeTabs = TabsOf(*large.layout);
    for (int i = 0; i < 3; ++i) {
        const RECT header = ItemRect(smallTabs, i);
        // Header i starts at tabpos 5 plus i times (60 + 2).
        EXPECT_EQ(header, (RECT{5 + 62 * i, 0, 65 + 62 * i, 20})) << i;
        EXPECT_EQ(ItemRect(largeTabs, i), (RECT{2 * header.left, 0, 2 * header.right, 40})) << i;
    }
    // Worked numbers: the frame top is 20 + 3 = 23, and y-margin 2 gives 25. The sides are inset
    // by x-margin 3 to give 3 and 237, and the bottom is 120 - 2 = 118. At 200 % every value
    // doubles.
    EXPECT_EQ(smallTabs.GetPageRect(), (RECT{3, 25, 237, 118}));
    EXPECT_EQ(largeTabs.GetPageRect(), (RECT{6, 50, 474, 236}));

    // The faces of the selected and of a normal header along their first
    // face row and down a column near their left edge, and the frame's face
    // down a column at the right.
    const struct
    {
        const char* what;
        COLORREF color;
        // The scan start and length are doubled for 200 %, but the step stays one pixel so every
        // pixel of the larger canvas is checked.
        POINT from; // at 100 %
        POINT step;
        int length; // at 100 %
    } runs[] = {
        {"selected header across", kSelectedFace, {0, 2}, {1, 0}, 120},
        {"selected header down", kSelectedFace, {9, 0}, {0, 1}, 30},
        {"normal header across", kNormalFace, {0, 2}, {1, 0}, 120},
        {"normal header down", kNormalFace, {71, 0}, {0, 1}, 30},
        {"frame down", kFrameFace, {230, 0}, {0, 1}, 120},
    };
    for (const auto& run : runs) {
        const ColourRun at100 = RunOf(*small.canvas, run.from, run.step, run.length, run.color);
        const ColourRun at200 = RunOf(*large.canvas, {2 * run.from.x, 2 * run.from.y}, run.step,
                                      2 * run.length, run.color);
        // The run must exist at 100 %; otherwise two missing runs could pass by matching.
        EXPECT_GT(at100.end, at100.first) << run.what;
        EXPECT_EQ(at200, Doubled(at100)) << run.what << ": " << at100.first << ".." << at100.end
                                         << " became " << at200.first << ".." << at200.end;
    }

    // The titles' ink, found against the same headers without titles, lies
    // in the header strip and is twice as tall.
    const RECT smallInk =
        PaintAt(ScaledTabs(""), 96, 240, 120).canvas->DifferenceBounds(*small.canvas);
    const RECT largeInk =
        PaintAt(ScaledTabs(""), 192, 480, 240).canvas->DifferenceBounds(*large.canvas);
    EXPECT_TRUE(Contains(RECT{10, 0, 382, 40}, largeInk));
    EXPECT_NEAR(VxRectHeight(largeInk), 2 * VxRectHeight(smallInk), 2);
}

TEST_F(TabControl, AtTwiceTheScaleIconsAndSplittersTakeTheirScaledPlaces)
{
    const struct
    {
        const char* alignment;
        RECT splitters[2];
    } cases[] = {
        // 40-pixel gaps between 80-pixel headers, narrowed to the arrow's 14.
        {"top", {{93, 0, 107, 40}, {213, 0, 227, 40}}},
        // 40-pixel gaps below 40-pixel headers, narrowed to its 26.
        {"left", {{0, 47, 80, 73}, {0, 127, 80, 153}}},
    };
    // Passed to the skin's Draw so the expected icons and splitters are drawn at 200 % too.
    const VxScale scale(192);
    for (const auto& c : cases) {
        const std::string xml = std::string("<tabctrl pos=\"0,0,-0,-0\" tabalign=\"") +
                                c.alignment +
                                "\" tabwidth=\"40\" tabheight=\"20\" tabspacing=\"20\" "
                                "iconskin=\"icons\" icon-x=\"3\" icon-y=\"2\" "
                                "splitterskin=\"split\"><tab/><tab/><tab/></tabctrl>";
        const PaintedAtScale painted = PaintAt(xml, 192, 400, 240);

        ViewCanvas expected(400, 240, kCanvas);
        for (const RECT& splitter : c.splitters)
            VxSkinPool::Instance().Get("split")->Draw(expected.DC(), splitter, kVxWholeImage,
                                                      scale);
        for (int i = 0; i < 3; ++i) {
            const RECT header = ItemRect(TabsOf(*painted.layout), i);
            EXPECT_EQ(VxRectWidth(header), 80) << c.alignment;
            EXPECT_EQ(VxRectHeight(header), 40) << c.alignment;
            // The 3,2 icon offset becomes 6,4 at 200 %.
            VxSkinPool::Instance().Get("icons")->Draw(expected.DC(), Offset(header, 6, 4), i,
                                                      scale);
        }
        const RECT differences = painted.canvas->DifferenceBounds(expected);
        EXPECT_TRUE(::IsRectEmpty(&differences))
            << c.alignment << ": differences in " << differences.left << ',' << differences.top
            << '-' << differences.right << ',' << differences.bottom;
        EXPECT_FALSE(painted.canvas->Untouched()) << c.alignment;
    }
}

// Two pages in a 300 x 200 view, each with a label and a native window of the
// owner: red on the first page, blue on the second.
constexpr char kViewLayer[] = R"(<layer width="300" height="200"><body>
  <tabctrl id="77" pos="0,0,-0,-0" tabskin="hdr" frameskin="frame" tabwidth="60" tabheight="20"
           tabtext="0000FF">
    <tab title="One"><text pos="10,10" crbg="FFFFFF">first page</text>
      <realwnd id="31" ctrlid="601" pos="10,40,110,90"/></tab>
    <tab title="Two"><text pos="10,10" crbg="00FFFF">second page</text>
      <realwnd id="32" ctrlid="602" pos="120,40,220,90"/></tab>
  </tabctrl></body></layer>)";

// The real windows' positions in view coordinates: their page-relative pos shifted down by the
// 20-pixel strip, since no framepos or margins are set.
constexpr RECT kFirstWindow = {10, 60, 110, 110};
constexpr RECT kSecondWindow = {120, 60, 220, 110};
// Points in the middle of each 60 x 20 header.
constexpr POINT kFirstHeader = {30, 10};
constexpr POINT kSecondHeader = {90, 10};

class TabControlInView : public OwnedView
{
protected:
    void SetUp() override
    {
        // The ctrlid values 601 and 602 in the layer tie each realwnd to the owner's child window
        // created next. The red window belongs to the first page and the blue one to the second.
        Open(kSkins, kStyles, kViewLayer, 300, 200);
        m_red = std::make_unique<OwnedChildWindow>(m_view, 601, kRed);
        m_blue = std::make_unique<OwnedChildWindow>(m_view, 602, kBlue);
        // As the dialog host does once its view exists.
        m_view.ShowAllRealWindows(true);
        // Id 77 is the tabctrl in kViewLayer.
        m_tabs = static_cast<CVxTabCtrl*>(m_view.FindChildByCmdID(77));
        ASSERT_NE(m_tabs, nullptr);
    }

    // The owner's child windows are released first, while the view still exists, and only then
    // does the base class tear down.
    void TearDown() override
    {
        m_red.reset();
        m_blue.reset();
        OwnedView::TearDown();
    }

    std::unique_ptr<OwnedChildWindow> m_red;
    std::unique_ptr<OwnedChildWindow> m_blue;
    CVxTabCtrl* m_tabs = nullptr;
};

TEST_F(TabControlInView, AClickOnAHeaderAsksTheOwnerAndSwitchesPagesAndTheirWindows)
{
    EXPECT_TRUE(m_red->IsVisible());
    EXPECT_EQ(m_red->RectInView(), kFirstWindow);
    EXPECT_FALSE(m_blue->IsVisible());
    // A print of the view's client area, checked before any click to give a baseline.
    auto before = PrintWindowClient(m_view);
    EXPECT_EQ(before->Pixel(4, 4), kSelectedFace);
    EXPECT_EQ(before->Pixel(64, 4), kNormalFace);
    EXPECT_GT(CountColour(*before, {0, 20, 300, 200}, kWhite), 0);
    EXPECT_EQ(CountColour(*before, {0, 20, 300, 200}, kCyan), 0);

    // A click on the second header must send the owner exactly one selection-changing question,
    // from the view with the dialog-view id. The question names the tab control 77, old index 0
    // and new index 1, and its cancel is not yet set.
    Click(kSecondHeader.x, kSecondHeader.y);
    ASSERT_EQ(m_log.selChanging.size(), 1u);
    const VxTabSelChangingNotify& question = m_log.selChanging[0];
    EXPECT_EQ(question.hdr.hwndFrom, m_view.m_hWnd);
    EXPECT_EQ(question.hdr.idFrom, kVxDialogViewId);
    EXPECT_EQ(question.hdr.code, static_cast<UINT>(VXNM_TAB_SELCHANGING));
    EXPECT_EQ(question.tabCtrlId, 77u);
    EXPECT_EQ(question.newIndex, 1);
    EXPECT_EQ(question.oldIndex, 0);
    EXPECT_EQ(question.cancel, FALSE);
    // Besides the question, the view posts its own command for the clicked control id.
    EXPECT_EQ(m_log.commands, std::vector<UINT>{77}) << "the view's own click notice";

    EXPECT_EQ(m_tabs->GetCurSel(), 1);
    // Switching hides the old page and shows the new one, and the owner's native windows follow
    // their pages.
    EXPECT_FALSE(m_tabs->GetPage(0)->IsVisible(false));
    EXPECT_TRUE(m_tabs->GetPage(1)->IsVisible(false));
    EXPECT_FALSE(m_red->IsVisible());
    EXPECT_TRUE(m_blue->IsVisible());
    EXPECT_EQ(m_blue->RectInView(), kSecondWindow);

    // What the view shows was repainted where the headers and the page are.
    auto after = PrintWindowClient(m_view);
    EXPECT_EQ(after->Pixel(4, 4), kNormalFace);
    EXPECT_EQ(after->Pixel(64, 4), kSelectedFace);
    EXPECT_EQ(CountColour(*after, {0, 20, 300, 200}, kWhite), 0);
    EXPECT_GT(CountColour(*after, {0, 20, 300, 200}, kCyan), 0);

    // A click on the selected header asks nothing.
    Click(kSecondHeader.x, kSecondHeader.y);
    EXPECT_EQ(m_log.selChanging.size(), 1u);
    EXPECT_EQ(m_tabs->GetCurSel(), 1);
}

// Setting refuseSelection makes the owner cancel the change in its reply to the question.
TEST_F(TabControlInView, TheOwnerMayRefuseTheNewPage)
{
    m_log.refuseSelection = true;
    // Hovering first so that the before image already shows the second header's hover face. The
    // refused click must then change no pixel at all.
    MouseMove(kSecondHeader.x, kSecondHeader.y);
    const auto before = PrintWindowClient(m_view);
    EXPECT_EQ(before->Pixel(64, 4), kHoverFace);

    Click(kSecondHeader.x, kSecondHeader.y);
    ASSERT_EQ(m_log.selChanging.size(), 1u);
    EXPECT_EQ(m_log.selChanging[0].newIndex, 1);
    EXPECT_EQ(m_tabs->GetCurSel(), 0);
    EXPECT_TRUE(m_tabs->GetPage(0)->IsVisible(false));
    EXPECT_FALSE(m_tabs->GetPage(1)->IsVisible(false));
    EXPECT_TRUE(m_red->IsVisible());
    EXPECT_FALSE(m_blue->IsVisible());
    const auto after = PrintWindowClient(m_view);
    const RECT differences = DifferenceBounds(*before, *after);
    EXPECT_TRUE(::IsRectEmpty(&differences));
}

TEST_F(TabControlInView, AHeaderLightsUpUnderThePointerWithTheHandCursor)
{
    MouseMove(kSecondHeader.x, kSecondHeader.y);
    EXPECT_EQ(m_tabs->GetHoverItem(), 1);
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(64, 4), kHoverFace);
    // WM_SETCURSOR with HTCLIENT asks the view to set the cursor for where the pointer is. A hand
    // over a selectable header and an arrow over the selected one show that the selected header is
    // not clickable.
    m_view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view.m_hWnd), HTCLIENT);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

    // Over the selected header the other one goes dark again.
    MouseMove(kFirstHeader.x, kFirstHeader.y);
    EXPECT_EQ(m_tabs->GetHoverItem(), -1);
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(64, 4), kNormalFace);
    m_view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view.m_hWnd), HTCLIENT);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));

    // Moving on into the page leaves the tab control.
    MouseMove(kSecondHeader.x, kSecondHeader.y);
    MouseMove(200, 150);
    EXPECT_EQ(m_tabs->GetHoverItem(), -1);
    EXPECT_EQ(PrintWindowClient(m_view)->Pixel(64, 4), kNormalFace);
}

TEST_F(TabControlInView, OnlyTheSelectedPagesWindowAppearsOnTheDisplay)
{
    ShowOnDisplay();
    // 100 x 50 = 5000 pixels: a fully visible window covers its whole rectangle.
    const int area = VxRectWidth(kFirstWindow) * VxRectHeight(kFirstWindow);
    auto screen = CaptureScreen(m_view);
    EXPECT_EQ(CountColour(*screen, kFirstWindow, kRed), area);
    EXPECT_EQ(CountColour(*screen, kSecondWindow, kBlue), 0);

    Click(kSecondHeader.x, kSecondHeader.y);
    ::UpdateWindow(m_parent);
    PumpMessages();
    screen = CaptureScreen(m_view);
    EXPECT_EQ(CountColour(*screen, kFirstWindow, kRed), 0);
    EXPECT_EQ(CountColour(*screen, kSecondWindow, kBlue), area);
    EXPECT_EQ(screen->Pixel(64, 4), kSelectedFace);

    // Hiding the tab control hides every page's window; showing it again
    // brings back only the selected page's.
    SendElementMessage(m_tabs, WM_SHOWWINDOW, FALSE, 0);
    EXPECT_FALSE(m_red->IsVisible());
    EXPECT_FALSE(m_blue->IsVisible());
    SendElementMessage(m_tabs, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_FALSE(m_red->IsVisible());
    EXPECT_TRUE(m_blue->IsVisible());
    // A later request to show every real window of the body must still leave the unselected page's
    // window hidden.
    m_view.GetBody().ShowAllRealWindows(true);
    EXPECT_FALSE(m_red->IsVisible());
    EXPECT_TRUE(m_blue->IsVisible());
}

TEST_F(TabControlInView, AbsurdIndexesAreAskedAboutAndRefused)
{
    // Each absurd index still reaches the owner as a question with that index, and is refused
    // afterwards. Selection, page visibility and the red window stay as they were.
    for (const int index : {-1, 2, 1000, INT_MAX, INT_MIN}) {
        m_log.selChanging.clear();
        EXPECT_FALSE(m_tabs->SetCurSel(index)) << index;
        ASSERT_EQ(m_log.selChanging.size(), 1u) << index;
        EXPECT_EQ(m_log.selChanging[0].newIndex, index);
        EXPECT_EQ(m_tabs->GetCurSel(), 0) << index;
        EXPECT_TRUE(m_tabs->GetPage(0)->IsVisible(false)) << index;
        EXPECT_TRUE(m_red->IsVisible()) << index;
    }
    // Selecting the current page again succeeds, with no change made.
    EXPECT_TRUE(m_tabs->SetCurSel(0)) << "already selected";
}

TEST_F(TabControl, WithoutPagesOnlyTheFrameIsDrawnAndNothingCanBeSelected)
{
    PlacedLayout layout(
        R"(<tabctrl pos="0,0,-0,-0" tabskin="hdr" frameskin="frame" tabwidth="60"
                    tabheight="20"/>)",
        200, 100);
    CVxTabCtrl& tabs = TabsOf(layout);
    EXPECT_EQ(tabs.GetPageCount(), 0u);
    ViewCanvas canvas(200, 100, kCanvas);
    layout.Paint(canvas);
    EXPECT_EQ(canvas.Pixel(100, 50), kFrameFace);
    // With no pages the strip stays unpainted: only the area below the 20-pixel strip is drawn.
    EXPECT_TRUE(canvas.UntouchedOutside({0, 20, 200, 100}));

    // Both the page area and the strip answer for the tab control itself, since there is no page
    // to hand the point to.
    EXPECT_EQ(tabs.HitTest(100, 50, true), tabs.GetHandle());
    EXPECT_EQ(tabs.HitTest(10, 10, true), tabs.GetHandle());
    SendElementMessage(&tabs, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(tabs.GetHoverItem(), -1);
    // The remaining calls on a control with no pages must run through without crashing; only the
    // return values checked here are pinned down.
    ReleaseButtonAt(tabs, 10, 10);
    EXPECT_FALSE(tabs.SetCurSel(1));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.FindChildByCmdID(0), nullptr);
    SendElementMessage(&tabs, WM_SHOWWINDOW, FALSE, 0);
    tabs.ShowAllRealWindows(true);
}

TEST_F(TabControl, ASelectionOutsideThePagesShowsNoPageUntilAHeaderIsClicked)
{
    const struct
    {
        const char* cursel;
        int shownPage; // -1: none
    } cases[] = {{"5", -1}, {"-1", -1}, {"x", 0}, {"1", 1}};
    for (const auto& c : cases) {
        const std::string xml = std::string("<tabctrl pos=\"0,0,-0,-0\" tabskin=\"hdr\" "
                                            "tabwidth=\"60\" tabheight=\"20\" cursel=\"") +
                                c.cursel + R"("><tab><text pos="10,30" crbg="FFFFFF">one</text>
                                </tab><tab><text pos="10,30" crbg="00FFFF">two</text></tab>
                                </tabctrl>)";
        PlacedLayout layout(xml.c_str(), 200, 100);
        CVxTabCtrl& tabs = TabsOf(layout);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(tabs.GetPage(i)->IsVisible(false), static_cast<int>(i) == c.shownPage)
                << c.cursel << ", page " << i;

        ViewCanvas canvas(200, 100, kCanvas);
        layout.Paint(canvas);
        EXPECT_EQ(canvas.CountAll(kSelectedFace) > 0, c.shownPage != -1) << c.cursel;
        EXPECT_EQ(canvas.CountAll(kWhite) > 0, c.shownPage == 0) << c.cursel;
        EXPECT_EQ(canvas.CountAll(kCyan) > 0, c.shownPage == 1) << c.cursel;
        if (c.shownPage == -1) {
            // With no page shown, the page area answers for the tab control.
            EXPECT_EQ(tabs.HitTest(100, 60, true), tabs.GetHandle()) << c.cursel;
        }

        // (5,5) is inside header 0. A click there selects page 0 in every case, including from no
        // page and from page 1.
        ReleaseButtonAt(tabs, 5, 5);
        EXPECT_EQ(tabs.GetCurSel(), 0) << c.cursel;
        EXPECT_TRUE(tabs.GetPage(0)->IsVisible(false)) << c.cursel;
        EXPECT_FALSE(tabs.GetPage(1)->IsVisible(false)) << c.cursel;
    }
}

TEST_F(TabControl, MissingSkinsLeaveOnlyTheTitles)
{
    // An unknown tab skin, an empty frame skin and unknown icon and splitter skins draw nothing.
    // Only the blue titles remain, and the second header starts at 60 + 10.
    PlacedLayout layout(
        R"(<tabctrl pos="0,0,-0,-0" tabskin="nosuch" frameskin="" iconskin="nosuch"
                    splitterskin="nosuch" tabwidth="60" tabheight="20" tabspacing="10"
                    tabtext="0000FF"><tab title="Mill"/><tab title="Mill"/></tabctrl>)",
        200, 100);
    ViewCanvas canvas(200, 100, kCanvas);
    layout.Paint(canvas);
    EXPECT_GT(canvas.Count({0, 0, 60, 20}, kBlue), 0);
    EXPECT_GT(canvas.Count({70, 0, 130, 20}, kBlue), 0);
    EXPECT_TRUE(canvas.UntouchedOutside({0, 0, 130, 20}));
}

TEST_F(TabControl, UnknownAttributesAndKeywordsAreRefused)
{
    PlacedLayout layout(R"(<tabctrl pos="0,0,-0,-0" tabwidth="20" tabheight="10"
                                    tabalign="middle"><tab/><tab/></tabctrl>)",
                        200, 100);
    CVxTabCtrl& tabs = TabsOf(layout);
    // Parsing an unknown alignment keyword leaves the default row, so header 1 follows header 0 at
    // x = 20.
    EXPECT_EQ(ItemRect(tabs, 1), (RECT{20, 0, 40, 10})) << "still a row";
    // Keywords are matched case-sensitively, and an empty value is refused as well. A refused
    // value leaves the layout unchanged.
    for (const char* value : {"middle", "Left", "TOP", ""})
        EXPECT_EQ(tabs.SetAttribute("tabalign", value, false), E_FAIL) << value;
    EXPECT_EQ(ItemRect(tabs, 1), (RECT{20, 0, 40, 10}));
    EXPECT_EQ(tabs.SetAttribute("tabalign", "left", false), S_OK);
    EXPECT_EQ(ItemRect(tabs, 1), (RECT{0, 10, 20, 20}));
    // Attribute names are case-sensitive too: "selfont" and "TabWidth" fail. "title" and "ctrlid"
    // are not attributes of the tab control itself.
    for (const char* name : {"selfont", "TabWidth", "title", "ctrlid"})
        EXPECT_EQ(tabs.SetAttribute(name, "1", false), E_FAIL) << name;
    // With the flag false, each of these known names returns S_FALSE, while "left" for tabalign
    // above returned S_OK.
    for (const char* name : {"Selfont", "tabtext", "cursel", "tabskin", "icon-x", "text-y"})
        EXPECT_EQ(tabs.SetAttribute(name, "0", false), S_FALSE) << name;
    // The title's bytes are read as UTF-8 and stored as the one wide character the next line
    // expects.
    EXPECT_EQ(tabs.GetPage(0)->SetAttribute("title", "\xE6\xA0\x87", false), S_FALSE);
    EXPECT_EQ(tabs.GetPage(0)->GetTitle(), L"\x6807");
    EXPECT_EQ(tabs.GetPage(0)->SetAttribute("onlydrawchild", "1", false), S_FALSE);
    // A page accepts its own attributes but not the tab control's "cursel".
    EXPECT_EQ(tabs.GetPage(0)->SetAttribute("cursel", "1", false), E_FAIL);
}

TEST_F(TabControl, AbsurdSizesStayWithinTheCoordinateRange)
{
    // Every length is set to an int extreme. Every header edge must still be clamped into plus or
    // minus kVxCoordinateLimit. Painting and mouse input must finish without overflow trouble.
    PlacedLayout layout(
        R"(<tabctrl pos="0,0,-0,-0" tabskin="hdr" frameskin="frame" splitterskin="split"
                    iconskin="icons" tabwidth="2147483647" tabheight="-2147483648"
                    tabspacing="2147483647" tabpos="-2147483648" framepos="2147483647"
                    icon-x="2147483647" text-y="-2147483648">
             <tab title="a"/><tab title="b"/><tab title="c"/></tabctrl>)",
        200, 100);
    CVxTabCtrl& tabs = TabsOf(layout);
    for (int i = 0; i < 3; ++i) {
        const RECT rect = ItemRect(tabs, i);
        for (const LONG edge : {rect.left, rect.top, rect.right, rect.bottom}) {
            EXPECT_LE(edge, kVxCoordinateLimit) << i;
            EXPECT_GE(edge, -kVxCoordinateLimit) << i;
        }
    }
    ViewCanvas canvas(200, 100, kCanvas);
    layout.Paint(canvas);
    SendElementMessage(&tabs, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ReleaseButtonAt(tabs, 10, 10);
}

TEST_F(TabControl, DeeplyNestedTabControlsAreCutAtTheDepthBound)
{
    // The element count is taken before parsing so the check after the block can show every
    // element was unregistered.
    const size_t before = VxElementRegistry::Instance().GetCount();
    std::string xml;
    // 1000 levels of tabctrl and tab, where only the tabs carry ids 1 to 1000.
    for (int i = 0; i < 1000; ++i)
        xml += "<tabctrl pos=\"0,0,-0,-0\"><tab id=\"" + std::to_string(i + 1) + "\">";
    for (int i = 0; i < 1000; ++i)
        xml += "</tab></tabctrl>";
    {
        PlacedLayout layout(xml.c_str(), 100, 100);
        // The outer dialog and the levels below it up to the bound.
        EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before + 1 + kVxMaxElementDepth);
        // Tab ids mark every second level, so the deepest tab kept has id kVxMaxElementDepth / 2,
        // and the next one was cut.
        EXPECT_NE(layout.Find(kVxMaxElementDepth / 2), nullptr);
        EXPECT_EQ(layout.Find(kVxMaxElementDepth / 2 + 1), nullptr);
        ViewCanvas canvas(100, 100, kCanvas);
        layout.Paint(canvas);
        // Painting, hit testing and show or hide must still work on the truncated tree.
        EXPECT_NE(layout.Dialog().HitTest(50, 50, true), 0u);
        SendElementMessage(&layout.Dialog(), WM_SHOWWINDOW, FALSE, 0);
        layout.Dialog().ShowAllRealWindows(true);
    }
    // The braces destroy the layout before this check, which requires that no element stays
    // registered.
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before);
}

} // namespace
