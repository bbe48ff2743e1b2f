// Progress bars and lines: where the bar is filled, what the percentage
// reads, how the endless block moves, and what odd ranges and missing skins
// do; lines by colour, width and style.
#include "skin/controls/VxLine.h"
#include "skin/controls/VxProgress.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(112, 112, 112);
constexpr COLORREF kBar = RGB(66, 97, 144);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A bar 104 x 20 at the top-left corner: its filled part can be 100 pixels
// wide, from x 2 on rows 2 to 17.
constexpr RECT kBarArea = {0, 0, 104, 20};
constexpr int kTrackLeft = 2;
constexpr int kTrackRight = 102;

std::string Bar(const std::string& attributes)
{
    return "<progress pos=\"0,0,104,20\" crtext=\"000000\" " + attributes + "/>";
}

// The columns of one row that have the bar colour: [first, end).
struct ColumnRun
{
    int first = -1;
    int end = -1;
};

ColumnRun BarColumns(const TestCanvas& canvas, int y)
{
    ColumnRun run;
    for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.Pixel(x, y) != kBar)
            continue;
        if (run.first < 0)
            run.first = x;
        run.end = x + 1;
    }
    return run;
}

// Where a text drawn in black, centred on one line in 'rect', puts ink.
std::unique_ptr<ViewCanvas> TextInk(const wchar_t* text, RECT rect, int width, int height)
{
    auto canvas = std::make_unique<ViewCanvas>(width, height, kWhite);
    ::SetTextColor(canvas->DC(), kBlack);
    ::DrawTextW(canvas->DC(), text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return canvas;
}

// The percentage shows in the text colour over the empty part of the bar and
// in white over the filled part, where the text's ink falls. The text is
// anti-aliased: over the empty (white) part each of its pixels is the
// reference's own, over the filled part it lightens the bar.
testing::AssertionResult ShowsPercent(const TestCanvas& canvas, const wchar_t* text, int filledEnd)
{
    constexpr int kClearInk = 64;
    const auto ink = TextInk(text, kBarArea, canvas.Width(), canvas.Height());
    int inked = 0;
    for (int y = kBarArea.top + 2; y < kBarArea.bottom - 2; ++y) {
        for (int x = kTrackLeft; x < kTrackRight; ++x) {
            const COLORREF reference = ink->Pixel(x, y);
            if (ColorDistance(reference, kWhite) < kClearInk)
                continue;
            ++inked;
            const COLORREF pixel = canvas.Pixel(x, y);
            const bool shown = x < filledEnd
                                   ? GetRValue(pixel) >= GetRValue(kBar) + kClearInk / 2 &&
                                         GetGValue(pixel) >= GetGValue(kBar) &&
                                         GetBValue(pixel) >= GetBValue(kBar)
                                   : pixel == reference;
            if (!shown)
                return testing::AssertionFailure() << "pixel " << x << ',' << y;
        }
    }
    if (inked == 0)
        return testing::AssertionFailure() << "the reference text has no ink";
    return testing::AssertionSuccess();
}

using Progress = ProgramSkinTest;

TEST_F(Progress, FillsTheFractionAndShowsItsPercentage)
{
    const struct
    {
        const char* attributes;
        const wchar_t* percent;
        int filled;             // pixels of the 100 the bar can fill
        UINT32 min, max, value; // as the paint leaves them
    } cases[] = {
        {"", L"0%", 0, 0, 0, 0},
        {"min=\"100\" max=\"0\" value=\"25\"", L"25%", 25, 0, 100, 25},
        {"max=\"100\" value=\"-1\"", L"100%", 100, 0, 100, 100},
        {"max=\"3\" value=\"1\"", L"33%", 33, 0, 3, 1},
        {"max=\"3\" value=\"2\"", L"66%", 66, 0, 3, 2},
        {"min=\"10\" max=\"20\" value=\"5\"", L"0%", 0, 10, 20, 10},
        {"max=\"-1\" value=\"-2147483648\"", L"50%", 50, 0, 0xFFFFFFFF, 0x80000000},
        {"min=\"-5\" max=\"5\" value=\"0\"", L"0%", 0, 5, 0xFFFFFFFB, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        PlacedLayout layout(Bar(std::string(c.attributes) + " showpercent=\"1\"").c_str(), 120, 30);
        ViewCanvas canvas(120, 30, kCanvas);
        layout.Paint(canvas);

        const auto& bar = *static_cast<CVxProgress*>(layout.First());
        EXPECT_EQ(bar.GetMin(), c.min);
        EXPECT_EQ(bar.GetMax(), c.max);
        EXPECT_EQ(bar.GetValue(), c.value);

        // The top row of the bar lies above the text.
        const ColumnRun run = BarColumns(canvas, 2);
        if (c.filled == 0) {
            EXPECT_EQ(run.first, -1);
        } else {
            EXPECT_EQ(run.first, kTrackLeft);
            EXPECT_EQ(run.end, kTrackLeft + c.filled);
        }
        EXPECT_TRUE(ShowsPercent(canvas, c.percent, kTrackLeft + c.filled));
        // The frame, and nothing outside the element.
        EXPECT_EQ(canvas.Pixel(0, 10), kFrame);
        EXPECT_EQ(canvas.Pixel(103, 10), kFrame);
        EXPECT_TRUE(canvas.UntouchedOutside(kBarArea));
    }
}

TEST_F(Progress, DrawsNoPercentageUnlessAskedAndNeverItsText)
{
    PlacedLayout layout(
        "<progress pos=\"0,0,104,20\" crtext=\"000000\" max=\"4\" value=\"1\">MMMM</progress>", 120,
        30);
    ViewCanvas canvas(120, 30, kCanvas);
    layout.Paint(canvas);
    EXPECT_EQ(canvas.Count(kBarArea, kBlack), 0);
    // A quarter of the bar, over its whole height.
    EXPECT_EQ(canvas.Count(kBarArea, kBar), 25 * 16);
}

TEST_F(Progress, TheValueCanChangeAtRunTime)
{
    PlacedLayout layout(Bar("max=\"200\"").c_str(), 120, 30);
    CVxWindow& bar = *layout.First();
    const struct
    {
        const char* value;
        int filled;
    } steps[] = {{"50", 25}, {"200", 100}, {"0", 0}, {"100", 50}};
    for (const auto& step : steps) {
        EXPECT_EQ(bar.SetAttribute("value", step.value, false), S_FALSE);
        ViewCanvas canvas(120, 30, kCanvas);
        layout.Paint(canvas);
        EXPECT_EQ(canvas.Count(kBarArea, kBar), step.filled * 16) << step.value;
    }
}

TEST_F(Progress, TheFilledPartsSkinIsCentredInTheElement)
{
    // The skin is 18 pixels high; as the filled part of a bar 30 pixels high
    // it keeps its height and is centred: rows 6 to 23.
    PlacedLayout layout(R"(<progress pos="0,0,104,30" posskin="progressbg" max="2" value="1"/>)",
                        120, 40);
    ViewCanvas canvas(120, 40, kCanvas);
    layout.Paint(canvas);

    const RECT filled = {2, 6, 52, 24};
    ViewCanvas expected(120, 40, kCanvas);
    VxSkinPool::Instance().Get("progressbg")->Draw(expected.DC(), filled, 0);
    EXPECT_TRUE(SamePixelsIn(canvas, expected, filled));
    EXPECT_FALSE(expected.Untouched());
    // Around it the framed track is empty.
    EXPECT_EQ(canvas.Count({2, 2, 102, 6}, kCanvas), 100 * 4);
    EXPECT_EQ(canvas.Count({2, 24, 102, 28}, kCanvas), 100 * 4);
    EXPECT_EQ(canvas.Count({52, 6, 102, 24}, kCanvas), 50 * 18);
    EXPECT_EQ(canvas.Pixel(0, 15), kFrame);
    EXPECT_TRUE(canvas.UntouchedOutside({0, 0, 104, 30}));
}

TEST_F(Progress, ATrackSkinWithoutAPictureLeavesTheBarWithoutHeight)
{
    // The track's skin has no image: the element takes its height of 0 and
    // draws nothing, not even the filled part's skin around its edge.
    PlacedLayout layout(
        R"(<progress pos="0,0,104,30" bgskin="progressposred" posskin="progressbg" max="2" value="1"/>)",
        120, 40);
    EXPECT_EQ(VxRectHeight(layout.First()->GetRect()), 0);
    ViewCanvas canvas(120, 40, kCanvas);
    layout.Paint(canvas);
    EXPECT_TRUE(canvas.Untouched());
}

TEST_F(Progress, TheBackgroundSkinGivesTheNaturalHeight)
{
    for (const char* xml : {R"(<progress bgskin="progressbg" font="0A00">Tall text</progress>)",
                            R"(<progress bgskin="progressbg"/>)"}) {
        PlacedLayout layout(xml, 200, 100);
        EXPECT_EQ(VxRectHeight(layout.First()->GetRect()), 18) << xml;
    }
    // A skin the pool lacks is no skin: the text's height, and the frame.
    PlacedLayout plain(R"(<progress bgskin="nosuch">Text</progress>)", 200, 100);
    PlacedLayout text(R"(<text>Text</text>)", 200, 100);
    EXPECT_EQ(plain.First()->GetRect(), text.First()->GetRect());
}

TEST_F(Progress, AnUnknownSkinNameClearsTheSkin)
{
    // (A track skin given at loading would also give the bar its height.)
    PlacedLayout layout(Bar(R"(posskin="progressbg" max="1" value="1")").c_str(), 120, 30);
    CVxWindow& bar = *layout.First();
    EXPECT_EQ(bar.SetAttribute("bgskin", "progressbg", false), S_OK);
    EXPECT_EQ(bar.SetAttribute("bgskin", "nosuch", false), S_OK);
    EXPECT_EQ(bar.SetAttribute("posskin", "", false), S_OK);
    ViewCanvas canvas(120, 30, kCanvas);
    layout.Paint(canvas);
    EXPECT_EQ(canvas.Pixel(0, 10), kFrame);
    EXPECT_EQ(canvas.Count(kBarArea, kBar), 100 * 16);
}

TEST_F(Progress, AttributesAnswerAsDocumented)
{
    CVxProgress bar;
    const struct
    {
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"bgskin", "progressbg", S_OK}, {"posskin", "nosuch", S_OK}, {"min", "1", S_FALSE},
        {"max", "x", S_FALSE},          {"value", "-7", S_FALSE},    {"showpercent", "1", S_FALSE},
        {"progressbar", "0", S_FALSE},  {"id", "9", S_FALSE},        {"Max", "1", E_FAIL},
        {"percent", "1", E_FAIL},       {"size", "1", E_FAIL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar.SetAttribute(c.name, c.value, true), c.result) << c.name;
    EXPECT_EQ(bar.GetMax(), 0u);
    EXPECT_EQ(bar.GetValue(), 0xFFFFFFF9u);
}

TEST_F(Progress, TheEndlessBlockGrowsThenMovesOneStepPerPaint)
{
    PlacedLayout layout(Bar(R"(progressbar="1" max="100" value="50")").c_str(), 120, 30);
    const auto& bar = *static_cast<CVxProgress*>(layout.First());
    const struct
    {
        int first, end;
    } paints[] = {{2, 12}, {2, 22}, {2, 32}, {2, 42}, {12, 52}, {22, 62}};
    for (size_t i = 0; i < std::size(paints); ++i) {
        ViewCanvas canvas(120, 30, kCanvas);
        layout.Paint(canvas);
        const RECT block = {paints[i].first, 2, paints[i].end, 18};
        EXPECT_EQ(bar.GetMarqueeBlock(), block) << "paint " << i + 1;
        // Only the block is filled; the value plays no part.
        EXPECT_EQ(canvas.Count(kBarArea, kBar), (paints[i].end - paints[i].first) * 16);
        EXPECT_EQ(canvas.Count(block, kBar), (paints[i].end - paints[i].first) * 16);
    }

    // It runs to the end, past the element by at most one step (painted only
    // inside it), narrows there and starts again at the left.
    bool restarted = false;
    bool pastTheEnd = false;
    for (int paint = 0; paint < 30 && !restarted; ++paint) {
        ViewCanvas canvas(120, 30, kCanvas);
        layout.Paint(canvas);
        const RECT& block = bar.GetMarqueeBlock();
        EXPECT_LE(block.right, kBarArea.right + 10);
        EXPECT_LE(block.right - block.left, 40);
        EXPECT_TRUE(canvas.UntouchedOutside(kBarArea));
        pastTheEnd = pastTheEnd || block.right > kBarArea.right;
        restarted = block.left == kTrackLeft;
    }
    EXPECT_TRUE(pastTheEnd);
    EXPECT_TRUE(restarted);
}

TEST_F(Progress, OddSizesDrawNothingOutsideTheElement)
{
    for (const char* pos : {"10,10,13,30", "10,10,10,10", "10,10,5,5", "10,10,-0,-0"}) {
        for (const char* extra : {R"(max="5" value="3" showpercent="1")", R"(progressbar="1")"}) {
            const std::string xml =
                std::string("<progress pos=\"") + pos + "\" " + extra + " crtext=\"000000\"/>";
            PlacedLayout layout(xml.c_str(), 60, 40);
            for (int paint = 0; paint < 12; ++paint) {
                ViewCanvas canvas(60, 40, kCanvas);
                layout.Paint(canvas);
                ASSERT_TRUE(canvas.UntouchedOutside(layout.First()->GetRect()))
                    << xml << " paint " << paint;
            }
        }
    }
}

TEST_F(Progress, TheMostNegativeSkinHeightDrawsAsTheCoordinateLimit)
{
    // A filled part's skin stretched to a height of INT_MIN: the bar's inset
    // saturates like every layout coordinate instead of overflowing, so the
    // element looks as it does with the most negative coordinate.
    ASSERT_TRUE(VxSkinPool::Instance().LoadTableText(R"(<skins>
      <imglst name="extreme" src="108" stretch-x="20" stretch-y="-2147483648"/>
      <imglst name="limit" src="108" stretch-x="20" stretch-y="-134217727"/>
      <imglst name="extremeflat" src="108" stretch-x="-2147483648" stretch-y="-2147483648"/>
      <imglst name="limitflat" src="108" stretch-x="-134217727" stretch-y="-134217727"/>
    </skins>)"));
    const struct
    {
        const char* extreme;
        const char* saturated;
    } cases[] = {{"extreme", "limit"}, {"extremeflat", "limitflat"}};
    for (const auto& c : cases) {
        for (const char* value : {"0", "1", "3", "4"}) {
            const auto paint = [&](const char* skin) {
                const std::string xml =
                    Bar(std::string("posskin=\"") + skin + "\" max=\"4\" value=\"" + value +
                        "\" showpercent=\"1\" crbg=\"00FF00\"");
                PlacedLayout layout(xml.c_str(), 120, 30);
                auto canvas = std::make_unique<ViewCanvas>(120, 30, kCanvas);
                layout.Paint(*canvas);
                return canvas;
            };
            const auto extreme = paint(c.extreme);
            const auto saturated = paint(c.saturated);
            EXPECT_TRUE(SamePixelsIn(*extreme, *saturated, {0, 0, 120, 30}))
                << c.extreme << " value " << value;
            EXPECT_TRUE(extreme->UntouchedOutside(kBarArea)) << c.extreme << " value " << value;
        }
    }
}

// The ink of the percentage: the bar painted with and without it.
RECT PercentInk(const char* attributes, unsigned dpi, int width, int height)
{
    const auto paint = [&](const char* percent) {
        PlacedLayout layout(Bar(std::string(attributes) + percent).c_str(), width, height);
        layout.Dialog().SetScale(VxScale(dpi));
        Place(layout.Dialog(), 0, 0, width, height);
        auto canvas = std::make_unique<ViewCanvas>(width, height, kCanvas);
        layout.Paint(*canvas);
        return canvas;
    };
    return paint(" showpercent=\"1\"")->DifferenceBounds(*paint(""));
}

// At 200 % the bar of 104 x 20 logical pixels is 208 x 40: its frame is two
// pixels wide, the track lies 4 pixels inside, a value of one half fills 100
// of its 200 columns, and the percentage is twice as tall.
TEST_F(Progress, AtTwiceTheScaleEveryLengthDoubles)
{
    PlacedLayout layout(Bar(R"(max="2" value="1")").c_str(), 240, 60);
    layout.Dialog().SetScale(VxScale(192));
    Place(layout.Dialog(), 0, 0, 240, 60);
    const RECT area = {0, 0, 208, 40};
    ASSERT_EQ(layout.First()->GetRect(), area);
    ViewCanvas canvas(240, 60, kCanvas);
    layout.Paint(canvas);

    const RECT filled = {4, 4, 104, 36};
    EXPECT_EQ(canvas.Count(filled, kBar), 100 * 32);
    EXPECT_EQ(canvas.Count(area, kBar), 100 * 32);
    for (const int y : {4, 20, 35}) {
        const ColumnRun run = BarColumns(canvas, y);
        EXPECT_EQ(run.first, 4) << y;
        EXPECT_EQ(run.end, 104) << y;
    }
    for (const int x : {0, 1, 206, 207})
        EXPECT_EQ(canvas.Pixel(x, 20), kFrame) << x;
    for (const int x : {2, 3, 204, 205})
        EXPECT_EQ(canvas.Pixel(x, 20), kCanvas) << x;
    EXPECT_TRUE(canvas.UntouchedOutside(area));

    // (The view draws with its base font at its scale; the test canvas has
    // it at 100 %, so the bar names it.)
    const RECT small = PercentInk(R"(max="2" value="1" font="0000")", 96, 120, 30);
    const RECT large = PercentInk(R"(max="2" value="1" font="0000")", 192, 240, 60);
    EXPECT_TRUE(Contains(area, large));
    EXPECT_NEAR(VxRectHeight(large), 2 * VxRectHeight(small), 2);
    EXPECT_NEAR(VxRectWidth(large), 2 * VxRectWidth(small), 3);
}

TEST_F(Progress, AtTwiceTheScaleTheEndlessBlockMovesInDoubleSteps)
{
    PlacedLayout layout(Bar(R"(progressbar="1")").c_str(), 240, 60);
    layout.Dialog().SetScale(VxScale(192));
    Place(layout.Dialog(), 0, 0, 240, 60);
    const auto& bar = *static_cast<CVxProgress*>(layout.First());
    const struct
    {
        int first, end;
    } paints[] = {{4, 24}, {4, 44}, {4, 64}, {4, 84}, {24, 104}};
    for (size_t i = 0; i < std::size(paints); ++i) {
        ViewCanvas canvas(240, 60, kCanvas);
        layout.Paint(canvas);
        const RECT block = {paints[i].first, 4, paints[i].end, 36};
        EXPECT_EQ(bar.GetMarqueeBlock(), block) << "paint " << i + 1;
        EXPECT_EQ(canvas.Count(block, kBar), (paints[i].end - paints[i].first) * 32);
    }
}

// With the program's trough and bar skins at 200 %, the element is as high as
// the scaled trough (36) unless its height is given, and the filled part, drawn from the larger bar
// picture with its two-pixel edge, ends at the middle of the scaled track.
TEST_F(Progress, AtTwiceTheScaleTheSkinsTakeTheirScaledSizes)
{
    PlacedLayout layout(
        R"(<progress pos="0,0,104,18" bgskin="progressbg" posskin="progresspos" max="2" value="1"/>)",
        240, 60);
    layout.Dialog().SetScale(VxScale(192));
    Place(layout.Dialog(), 0, 0, 240, 60);
    const RECT area = {0, 0, 208, 36};
    ASSERT_EQ(layout.First()->GetRect(), area);
    ViewCanvas canvas(240, 60, kCanvas);
    layout.Paint(canvas);

    // The bar picture's edge colour, in its middle row.
    constexpr COLORREF kBarEdge = RGB(0x0F, 0x66, 0xA8);
    const int middle = 18;
    for (const int x : {4, 5, 102, 103})
        EXPECT_EQ(canvas.Pixel(x, middle), kBarEdge) << x;
    for (const int x : {3, 6, 101, 104})
        EXPECT_NE(canvas.Pixel(x, middle), kBarEdge) << x;
    // The trough's right end, drawn at its scaled size, past the filled part.
    ViewCanvas trough(240, 60, kCanvas);
    VxSkinPool::Instance().Get("progressbg")->Draw(trough.DC(), area, 0, VxScale(192));
    EXPECT_TRUE(SamePixelsIn(canvas, trough, {104, 0, 208, 36}));
    EXPECT_TRUE(canvas.UntouchedOutside(area));

    PlacedLayout natural(R"(<progress bgskin="progressbg"/>)", 240, 60);
    natural.Dialog().SetScale(VxScale(192));
    Place(natural.Dialog(), 0, 0, 240, 60);
    EXPECT_EQ(VxRectHeight(natural.First()->GetRect()), 36);
}

// Lines.

RECT Row(int y, int left, int right)
{
    return {left, y, right, y + 1};
}

using Line = ProgramSkinTest;

TEST_F(Line, AFlatLineIsDrawnOnlyWhenTheWholeContainerIsRepainted)
{
    PlacedLayout layout(R"(<hr pos="10,50,-10,50" crbg="FF0000"/>)", 200, 100);
    ViewCanvas canvas(200, 100, kCanvas);
    layout.Paint(canvas);
    const COLORREF red = RGB(255, 0, 0);
    // From x 10 up to, not including, x 190.
    EXPECT_EQ(canvas.Count(Row(50, 10, 190), red), 180);
    EXPECT_TRUE(canvas.UntouchedOutside(Row(50, 10, 190)));

    ViewCanvas limited(200, 100, kCanvas);
    const GdiObject<HRGN> everything(::CreateRectRgn(0, 0, 200, 100));
    layout.Dialog().RedrawRegion(limited.DC(), everything.get());
    EXPECT_TRUE(limited.Untouched());

    // Upright, in a layout of zero width.
    PlacedLayout upright(R"(<hr pos="30,5,30,-5" crbg="0000FF"/>)", 200, 100);
    ViewCanvas column(200, 100, kCanvas);
    upright.Paint(column);
    const RECT line = {30, 5, 31, 95};
    EXPECT_EQ(column.Count(line, RGB(0, 0, 255)), 90);
    EXPECT_TRUE(column.UntouchedOutside(line));
}

TEST_F(Line, StylesAndWidths)
{
    const COLORREF green = RGB(0, 255, 0);
    const struct
    {
        const char* attributes;
        int style;
        bool broken; // gaps along the line
        int rows;
    } cases[] = {
        {"", PS_SOLID, false, 1},
        {R"(style="dash")", PS_DASH, true, 1},
        {R"(style="dot")", PS_DOT, true, 1},
        {R"(style="dashdot" size="1")", PS_DASHDOT, true, 1},
        {R"(style="dashdotdot")", PS_DASHDOTDOT, true, 1},
        {R"(style="Dash")", PS_SOLID, false, 1},
        {R"(size="3")", PS_SOLID, false, 3},
        {R"(size="0")", PS_SOLID, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string xml =
            std::string(R"(<hr pos="0,20,-0,20" crbg="00FF00" )") + c.attributes + "/>";
        PlacedLayout layout(xml.c_str(), 100, 40);
        EXPECT_EQ(static_cast<CVxLine*>(layout.First())->GetPenStyle(), c.style);
        ViewCanvas canvas(100, 40, kCanvas);
        layout.Paint(canvas);
        const int onLine = canvas.Count(Row(20, 0, 100), green);
        if (c.broken) {
            EXPECT_GT(onLine, 10);
            EXPECT_LT(onLine, 90);
        } else {
            EXPECT_GE(onLine, 99);
        }
        int rows = 0;
        for (int y = 0; y < 40; ++y)
            rows += canvas.Count(Row(y, 0, 100), green) > 0;
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Line, AttributeResults)
{
    CVxLine line;
    EXPECT_EQ(line.SetAttribute("style", "dashdot", true), S_FALSE);
    EXPECT_EQ(line.SetAttribute("style", "Dash", true), E_FAIL);
    EXPECT_EQ(line.SetAttribute("style", "", true), E_FAIL);
    EXPECT_EQ(line.GetPenStyle(), PS_DASHDOT);
    EXPECT_EQ(line.SetAttribute("size", "2", true), S_FALSE);
    EXPECT_EQ(line.GetPenWidth(), 2);
    EXPECT_EQ(line.SetAttribute("width", "2", true), E_FAIL);
    EXPECT_EQ(line.SetAttribute("crbg", "000000", true), S_FALSE);
}

TEST_F(Line, WithoutAColourNothingIsDrawn)
{
    PlacedLayout layout(R"(<hr pos="10,50,-10,50" size="2"/><hr pos="0,0,50,30"/>)", 200, 100);
    ViewCanvas canvas(200, 100, kCanvas);
    ::SetTextColor(canvas.DC(), RGB(255, 0, 0));
    layout.Paint(canvas);
    EXPECT_TRUE(canvas.Untouched());
}

TEST_F(Line, InsideARectangleTheLineMergesWithTheBackground)
{
    PlacedLayout layout(R"(<hr pos="10,10,50,30" crbg="0000FF"/>)", 100, 50);
    ViewCanvas canvas(100, 50, kCanvas);
    layout.Paint(canvas);
    const RECT rect = {10, 10, 50, 30};
    EXPECT_EQ(canvas.Count(rect, RGB(0, 0, 255)), 40 * 20);
    EXPECT_TRUE(canvas.UntouchedOutside(rect));
}

} // namespace
