// Rich text: markup laid out line by line and character by character, runs of
// fonts and colours, links and what the mouse does with them, the copy of the
// markup the element keeps, and markup that is empty, hostile or huge.
#include "skin/controls/VxRichText.h"
#include "skin/core/VxDialogView.h"
#include "skin/core/VxElementFactory.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxXmlDocument.h"

#include "tests/skin/controls/ControlTestSupport.h"
#include "tests/skin/core/ViewTestSupport.h"
#include "tests/support/ImportPatch.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// kWhite is the background of every canvas here, so an element that draws nothing leaves it
// untouched; kSurface is a host text colour that no style uses, so plain runs that take it can be
// told apart from the element's own crtext.
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSurface = RGB(0x40, 0x00, 0x40);
constexpr COLORREF kGreen = RGB(0x00, 0xAA, 0x00);
// kLinkColour, kHoverColour and kDisabledColour are the crtext, crhover and crdisabled of the
// "links" class below, so a pixel count in one of them shows which look a link was drawn with.
constexpr COLORREF kLinkColour = RGB(0x00, 0x00, 0xFF);
constexpr COLORREF kHoverColour = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kDisabledColour = RGB(0x80, 0x80, 0x80);

// Font keys are bit flags, and combinations such as kBold | kItalic are one key to the font pool.
// The style table writes a key as four hex digits, so "0002" is kUnderline and "0004" is kBold,
// which the default font test relies on.
constexpr WORD kPlain = 0x0;
constexpr WORD kItalic = 0x1;
constexpr WORD kUnderline = 0x2;
constexpr WORD kBold = 0x4;
// The font of the "links" class.
constexpr WORD kLinkFont = kUnderline;

// "spaced" puts 5 px left and right and 3 px above, leaves 4 px after each run and moves 16 px per
// line; without it a line takes 20 px. "wide" makes a 40 px element's text area negative, and
// "far" pushes positions toward the coordinate limit.
constexpr char kRichStyles[] = R"(<style>
  <class name="spaced" x-margin="5" y-margin="3" spacing="4" linespacing="16"/>
  <class name="centred" textmode="1"/>
  <class name="links" font="0002" hoverfont="0006" crtext="0000FF" crhover="FF0000"
         crdisabled="808080"/>
  <class name="wide" x-margin="50"/>
  <class name="page" crbg="FFFFFF"/>
  <class name="far" spacing="2000000000" linespacing="2000000000"/>
</style>)";

// The expected pictures use this same pool as the rich text, so the measured and drawn sizes come
// from identical fonts.
HFONT Font(WORD key)
{
    return VxFontPool::Instance().GetFont(key);
}

// Every expected position is built from this measurement, not from fixed numbers, so the tests
// hold for whatever face the font pool yields on the machine.
SIZE Extent(const std::wstring& text, WORD font = kPlain)
{
    const MemoryDC dc;
    const SelectedObject selected(dc, Font(font));
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Only the advance is wanted for horizontal placement; the height is taken from Extent where a
// link rectangle needs it.
int Width(const std::wstring& text, WORD font = kPlain)
{
    return Extent(text, font).cx;
}

// How many characters of 'text' fit into 'width', counted one by one.
size_t FittingCharacters(const std::wstring& text, int width)
{
    // Grows the prefix one character at a time and stops at the first that overflows. It returns 0
    // when even the first character is wider than 'width', and text.size() when the whole text
    // fits.
    size_t count = 0;
    while (count < text.size() && Width(text.substr(0, count + 1)) <= width)
        ++count;
    return count;
}

// The picture the rich text should make: its pieces drawn with plain GDI
// calls on a canvas prepared like the host view's back buffer.
class Expected : public ViewCanvas
{
public:
    // Starts white like the canvas Paint uses, so identical drawing gives no difference at all.
    Expected(int width, int height) : ViewCanvas(width, height, kWhite) {}

    // Returns *this so that a whole line of runs can be written as one chain of calls.
    Expected& Text(int x, int y, const std::wstring& text, WORD font = kPlain,
                   COLORREF color = kBlack)
    {
        // The font and colour are selected only for this call, so each chained run starts from the
        // canvas defaults.
        const SelectedObject selected(DC(), Font(font));
        const ScopedTextColor colour(DC(), color);
        ::TextOutW(DC(), x, y, text.c_str(), static_cast<int>(text.size()));
        return *this;
    }
};

// What DifferenceBounds answers for two equal pictures.
const RECT kNoDifference = {0, 0, 0, 0};

// Rich texts are made and painted here without a host window; the later fixtures add one.
class RichTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Registration must come first, since LoadElement and CreateElement find element types by
        // tag.
        VxRegisterControls();
        // The class names used in the markup below ("spaced", "links" and the rest) resolve only
        // after this table is loaded.
        ASSERT_TRUE(VxStylePool::Instance().LoadTableText(kRichStyles));
    }

    // A rich text loaded from its markup and placed at (0, 0) in an area of
    // width x height.
    static std::unique_ptr<CVxRichText> Make(const std::string& markup, int width, int height)
    {
        // Links are recorded only by a paint, so an element just made has none until Paint runs on
        // it.
        auto rich = LoadElement<CVxRichText>(markup.c_str());
        Place(*rich, 0, 0, width, height);
        return rich;
    }

    // Paints the element as its container does, on a white canvas with the
    // host's font and text colour.
    static std::unique_ptr<ViewCanvas> Paint(CVxWindow& element, int width, int height,
                                             COLORREF textColour = kBlack)
    {
        // RedrawRegion with no region draws the whole element. The text colour set on the DC is
        // what plain runs take, as the surface colour test shows.
        auto canvas = std::make_unique<ViewCanvas>(width, height, kWhite);
        ::SetTextColor(canvas->DC(), textColour);
        element.RedrawRegion(canvas->DC(), nullptr);
        return canvas;
    }
};

// Runs, fonts and colours.

TEST_F(RichTextTest, EachRunTakesTheFontOfItsEnclosingTags)
{
    // Runs are measured one by one in their own fonts and summed, since the default style leaves
    // no gap after a run.
    const int a = Width(L"a");
    const int x = Width(L"x", kBold);
    const int y = Width(L"y", kBold | kItalic);
    const int w = Width(L"w", kBold | kUnderline);
    Expected expected(200, 30);
    expected.Text(0, 0, L"a")
        .Text(a, 0, L"x", kBold)
        .Text(a + x, 0, L"y", kBold | kItalic)
        .Text(a + x + y, 0, L"w", kBold | kUnderline)
        .Text(a + x + y + w, 0, L"z");

    // Tags are compared without regard to case; other tags group their
    // content without changing it.
    for (const char* markup : {
             "a<b>x<i>y</i><u>w</u></b>z",
             "a<B>x<I>y</I><U>w</U></B>z",
             "a<b>x<blink><i>y</i></blink><span><u>w</u></span></b>z",
             "a<b>x<i>y</i><u>w</u><!-- note --></b>z",
         }) {
        // Each spelling of the markup must give exactly the one expected picture.
        const auto rich =
            Make(std::string("<richtext pos=\"0,0,-0,-0\">") + markup + "</richtext>", 200, 30);
        EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 30), expected), kNoDifference) << markup;
    }
}

TEST_F(RichTextTest, PlainTextTakesTheSurfaceColourAndColourRunsTheirOwn)
{
    // Each letter is its own run because the colour changes between them.
    const int k = Width(L"k");
    const int g = Width(L"g");
    const int h = Width(L"h");
    const int b = Width(L"b");
    Expected expected(200, 30);
    expected.Text(0, 0, L"k", kPlain, kSurface)
        .Text(k, 0, L"g", kPlain, kGreen)
        .Text(k + g, 0, L"h", kPlain, kGreen)
        .Text(k + g + h, 0, L"b", kPlain, kBlack)
        .Text(k + g + h + b, 0, L"k", kPlain, kSurface);

    // The element's own text colour and font are not used; a "c" without a
    // colour keeps the colour around it, a bad colour reads as black.
    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" crtext="FF0000" font="0004">k<c
        color="00AA00">g<c>h</c><c color="ZZZZZZ">b</c></c>k</richtext>)",
                           200, 30);
    // kSurface is passed as the host text colour, so the first and last "k" show it while the
    // element's crtext="FF0000" goes unused.
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 30, kSurface), expected), kNoDifference);
}

TEST_F(RichTextTest, TheDefaultFontIsTheFontOfPlainText)
{
    // defaultfont="0004" makes plain text bold, and the <i> run adds italic to it, giving bold and
    // italic.
    const int ab = Width(L"ab", kBold);
    Expected expected(200, 30);
    expected.Text(0, 0, L"ab", kBold).Text(ab, 0, L"c", kBold | kItalic);

    const auto rich =
        Make(R"(<richtext pos="0,0,-0,-0" defaultfont="0004">ab<i>c</i></richtext>)", 200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 30), expected), kNoDifference);
}

// Lines.

TEST_F(RichTextTest, ALongRunBreaksAfterTheLastCharacterThatFitsEvenInsideAWord)
{
    const std::wstring text = L"Mississippiriverboats carry passengers downstream";
    // Each case is a style and the geometry it implies: with "spaced" and width 100 the text area
    // is 100 - 2 * 5 = 90 px wide, the first line is drawn at y = 3 and the next ones at 19, 35
    // and so on.
    const struct
    {
        const char* style;
        int width;
        int margin; // x and y
        int yMargin;
        int lineAdvance;
    } cases[] = {
        {"", 90, 0, 0, 20},
        {"spaced", 100, 5, 3, 16},
    };
    for (const auto& c : cases) {
        Expected expected(c.width, 100);
        std::wstring rest = text;
        int y = c.yMargin;
        int lines = 0;
        while (!rest.empty()) {
            // Each expected line ends after the last character that fits the text area, with no
            // regard for word boundaries.
            const size_t count = FittingCharacters(rest, c.width - 2 * c.margin);
            // A zero count would loop forever; the case widths are chosen so at least one
            // character fits.
            ASSERT_GT(count, 0u);
            expected.Text(c.margin, y, rest.substr(0, count));
            rest.erase(0, count);
            y += c.lineAdvance;
            ++lines;
        }
        // Fewer lines would not exercise wrapping across more than one break.
        ASSERT_GE(lines, 3) << "the text should need several lines";

        const auto rich =
            Make(std::string("<richtext pos=\"0,0,-0,-0\" class=\"") + c.style +
                     "\">Mississippiriverboats carry passengers downstream</richtext>",
                 c.width, 100);
        EXPECT_EQ(DifferenceBounds(*Paint(*rich, c.width, 100), expected), kNoDifference)
            << c.style;
    }
}

TEST_F(RichTextTest, LineBreaksStartANewLineAtTheLeftMargin)
{
    // "spaced": margins 5 and 3, spacing 4, line advance 16.
    Expected expected(200, 80);
    // <br/> and <br> both start a line at the left margin, y going 3, 19, 35. "<br>three</br>" is
    // an element: it breaks before its content, and "four" continues on that same line after the 4
    // px spacing.
    expected.Text(5, 3, L"one").Text(5, 19, L"two").Text(5, 35, L"three");
    expected.Text(5 + Width(L"three") + 4, 35, L"four");

    const auto rich =
        Make(R"(<richtext pos="0,0,-0,-0" class="spaced">one<br/>two<br>three</br>four</richtext>)",
             200, 80);
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 80), expected), kNoDifference);
}

TEST_F(RichTextTest, SpacingFollowsEveryRun)
{
    Expected expected(200, 30);
    // The gap after "ab" is the style's 4 px even though the next run changes to bold, and another
    // 4 px follow "cd".
    expected.Text(5, 3, L"ab").Text(5 + Width(L"ab") + 4, 3, L"cd", kBold);
    expected.Text(5 + Width(L"ab") + 4 + Width(L"cd", kBold) + 4, 3, L"ef");

    const auto rich =
        Make(R"(<richtext pos="0,0,-0,-0" class="spaced">ab<b>cd</b>ef</richtext>)", 200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 30), expected), kNoDifference);
}

// Links.

TEST_F(RichTextTest, TextAfterALinkContinuesOnTheLinkLineAfterTheSpacing)
{
    const SIZE link = Extent(L"there", kLinkFont);
    // The link starts after "go" plus the 4 px spacing and is as tall as its text in the link
    // font: from y = 3 to 3 + cy.
    const RECT linkRect = {5 + Width(L"go") + 4, 3, 5 + Width(L"go") + 4 + link.cx, 3 + link.cy};
    Expected expected(200, 40);
    // The text after the link resumes on the same line, 4 px past the link's right edge.
    expected.Text(5, 3, L"go")
        .Text(linkRect.left, 3, L"there", kLinkFont, kLinkColour)
        .Text(linkRect.right + 4, 3, L"now");

    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" class="spaced" linkclass="links">go<a
        id="3">there</a>now</richtext>)",
                           200, 40);
    const auto first = Paint(*rich, 200, 40);
    EXPECT_EQ(DifferenceBounds(*first, expected), kNoDifference);
    ASSERT_EQ(rich->GetLinks().size(), 1u);
    EXPECT_EQ(rich->GetLinks()[0].text, L"there");
    EXPECT_EQ(rich->GetLinks()[0].id, 3);
    EXPECT_EQ(rich->GetLinks()[0].rect, linkRect);

    // Later paints reuse the recorded link and make the same picture.
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 40), *first), kNoDifference);
    // The count stays one, so a repaint does not add a second record of the same link.
    EXPECT_EQ(rich->GetLinks().size(), 1u);
}

TEST_F(RichTextTest, ALinkThatDoesNotFitStartsANewLineWholeOnEveryPaint)
{
    // The line holds "abcdef" and part of the link, not all of it.
    const int before = Width(L"abcdef");
    const SIZE link = Extent(L"somewhere", kLinkFont);
    // The text area is 5 + before + 4 + link.cx - 1 + 5 minus both margins, which leaves room for
    // "abcdef", the spacing and all but the last pixel of the link.
    const int width = 5 + before + 4 + link.cx - 1 + 5;
    // Guards the arithmetic: the second line must hold the link, its spacing and "g" within the 10
    // px of margins.
    ASSERT_LT(link.cx + 4 + Width(L"g"), width - 10) << "the second line must hold the rest";

    // The link moves whole to the next line, at the left margin and 16 px below the first line.
    const RECT linkRect = {5, 19, 5 + link.cx, 19 + link.cy};
    Expected expected(width, 60);
    expected.Text(5, 3, L"abcdef")
        .Text(5, 19, L"somewhere", kLinkFont, kLinkColour)
        .Text(linkRect.right + 4, 19, L"g");

    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" class="spaced" linkclass="links">abcdef<a
        id="8">somewhere</a>g</richtext>)",
                           width, 60);
    const auto first = Paint(*rich, width, 60);
    EXPECT_EQ(DifferenceBounds(*first, expected), kNoDifference);
    ASSERT_EQ(rich->GetLinks().size(), 1u);
    EXPECT_EQ(rich->GetLinks()[0].rect, linkRect);

    // The text after the link stays where the first paint put it: it does
    // not run into the link on later paints.
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, width, 60), *first), kNoDifference);
}

TEST_F(RichTextTest, ACentredLineWithALinkIsCentredInTheTextAreaAndTheLinkRecordedOnce)
{
    const SIZE link = Extent(L"link", kLinkFont);
    const int total = Width(L"ab") + link.cx + Width(L"cd");
    // Centring uses the summed width of the three runs with no spacing; integer division drops any
    // odd pixel.
    const int left = (300 - total) / 2;
    const RECT linkRect = {left + Width(L"ab"), 0, left + Width(L"ab") + link.cx, link.cy};
    Expected expected(300, 30);
    expected.Text(left, 0, L"ab")
        .Text(linkRect.left, 0, L"link", kLinkFont, kLinkColour)
        .Text(linkRect.right, 0, L"cd");

    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" class="centred" linkclass="links">ab<a
        id="4">link</a>cd</richtext>)",
                           300, 30);
    const auto first = Paint(*rich, 300, 30);
    EXPECT_EQ(DifferenceBounds(*first, expected), kNoDifference);
    ASSERT_EQ(rich->GetLinks().size(), 1u);
    EXPECT_EQ(rich->GetLinks()[0].rect, linkRect);
    // A repaint must centre the same way and still record the link once, not once per paint.
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 300, 30), *first), kNoDifference);
    EXPECT_EQ(rich->GetLinks().size(), 1u);
}

TEST_F(RichTextTest, LinksTakeTheHoverLookUnderTheMouseAndTheDisabledColourWhenDisabled)
{
    // Apart, since the bolder hover font draws the hovered link wider.
    PlacedLayout layout(R"(<richtext pos="0,0,-0,-0" linkclass="links"><a id="1">one</a>and<a
        id="2">two</a></richtext>)",
                        200, 30);
    auto& rich = static_cast<CVxRichText&>(*layout.First());
    ASSERT_TRUE(rich.IsClass("richtext"));
    // Painting the dialog paints the rich text inside it; that first paint lays the links out.
    auto canvas = Paint(layout.Dialog(), 200, 30);
    ASSERT_EQ(rich.GetLinks().size(), 2u);
    const RECT one = rich.GetLinks()[0].rect;
    const RECT two = rich.GetLinks()[1].rect;
    EXPECT_GT(canvas->Count(one, kLinkColour), 0);
    EXPECT_GT(canvas->Count(two, kLinkColour), 0);
    // Before any mouse move no link is in the hover colour.
    EXPECT_EQ(canvas->CountAll(kHoverColour), 0);

    // One pixel inside the first link's corner is enough to hover it.
    SendElementMessage(&rich, WM_MOUSEMOVE, 0, MAKELPARAM(one.left + 1, one.top + 1));
    canvas = Paint(layout.Dialog(), 200, 30);
    EXPECT_GT(canvas->Count(one, kHoverColour), 0);
    // The hovered link is drawn wholly in the hover colour, with no pixel left in the link colour.
    EXPECT_EQ(canvas->Count(one, kLinkColour), 0);
    EXPECT_GT(canvas->Count(two, kLinkColour), 0);
    EXPECT_EQ(canvas->Count(two, kHoverColour), 0);

    // A disabled ancestor greys every link, the hovered one too.
    layout.Dialog().ModifyState(kVxStateDisabled, 0);
    canvas = Paint(layout.Dialog(), 200, 30);
    EXPECT_GT(canvas->Count(one, kDisabledColour), 0);
    EXPECT_GT(canvas->Count(two, kDisabledColour), 0);
    EXPECT_EQ(canvas->CountAll(kHoverColour), 0);
    EXPECT_EQ(canvas->CountAll(kLinkColour), 0);
}

TEST_F(RichTextTest, ARepaintOfPartOfTheElementLeavesTheRestOfItsTextAlone)
{
    const auto rich = Make(
        R"(<richtext pos="0,0,-0,-0" linkclass="links">first line of text<br/>second <a
        id="1">link</a></richtext>)",
        200, 50);
    const auto canvas = Paint(*rich, 200, 50);
    // A copy of the finished picture, taken before the partial redraw.
    const ViewCanvas before(200, 50, kWhite);
    ::BitBlt(before.DC(), 0, 0, 200, 50, canvas->DC(), 0, 0, SRCCOPY);

    // As the host view does for a dirty region: clip to it, then redraw.
    const RECT dirty = rich->GetLinks().at(0).rect;
    const GdiObject<HRGN> region(::CreateRectRgnIndirect(&dirty));
    ::SelectClipRgn(canvas->DC(), region.get());
    // The region rectangle is the link's own rectangle, as the host view would pass it for a hover
    // change.
    rich->RedrawRegion(canvas->DC(), region.get());
    ::SelectClipRgn(canvas->DC(), nullptr);

    // Redrawing over an unchanged picture should leave it identical; any pixels that differ must
    // lie within the dirty rectangle.
    EXPECT_TRUE(Contains(dirty, canvas->DifferenceBounds(before)));
}

// The mouse over links: repaint requests and clicks, with the element's host
// view and the view's parent stood in for by windows that record what they are
// sent.

struct Recorded
{
    // Rectangles from each VXNM_INVALIDATERECT notification, in the order they arrived.
    std::vector<RECT> repaints;
    // Item id and item class from each VXNM_COMMAND notification.
    std::vector<std::pair<UINT, std::string>> commands;
    // The header and wParam of the latest command, to check which window sent it and under which
    // id.
    HWND commandFrom = nullptr;
    UINT_PTR commandIdFrom = 0;
    WPARAM commandWParam = 0;
    std::vector<WPARAM> sysCommands;
};

// A global, because the window procedure has no other route to the test; the RecordingWindows
// constructor and the in-view fixture reset it.
Recorded g_recorded;

// Notifications are told apart by header code and then read as the wider notify structures, which
// begin with the header. Handled notifications return 0; anything not recorded goes to the default
// procedure.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == VXNM_INVALIDATERECT)
            g_recorded.repaints.push_back(
                reinterpret_cast<const VxInvalidateRectNotify*>(lParam)->rect);
        if (header.code == VXNM_COMMAND) {
            const auto& command = *reinterpret_cast<const VxCommandNotify*>(lParam);
            g_recorded.commands.emplace_back(command.itemId, command.itemClass);
            g_recorded.commandFrom = header.hwndFrom;
            g_recorded.commandIdFrom = header.idFrom;
            g_recorded.commandWParam = wParam;
        }
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        g_recorded.sysCommands.push_back(wParam);
        return 0; // no window move loop in a test
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

constexpr wchar_t kRecordingClass[] = L"VxRichTextTestWindow";
constexpr int kViewId = 1000;

class RecordingWindows
{
public:
    // RegisterClassW fails once the class exists; the result is ignored so every fixture after the
    // first reuses the same class.
    RecordingWindows()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kRecordingClass;
        ::RegisterClassW(&windowClass);
        // The parent is never shown; it only has to receive what the view sends upward.
        m_parent = ::CreateWindowExW(0, kRecordingClass, L"", WS_POPUP, 0, 0, 300, 100, nullptr,
                                     nullptr, nullptr, nullptr);
        // Passing kViewId as the menu handle makes it the child's control id, which the click test
        // expects as idFrom.
        m_view = ::CreateWindowExW(0, kRecordingClass, L"", WS_CHILD, 0, 0, 300, 100, m_parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), nullptr,
                                   nullptr);
        // Clears what earlier tests recorded, so each test starts from empty lists.
        g_recorded = Recorded();
    }
    // Destroying the parent destroys the child view with it.
    ~RecordingWindows() { ::DestroyWindow(m_parent); }
    // Copies would destroy the same windows twice.
    RecordingWindows(const RecordingWindows&) = delete;
    RecordingWindows& operator=(const RecordingWindows&) = delete;

    HWND Parent() const { return m_parent; }
    HWND View() const { return m_view; }

private:
    HWND m_parent = nullptr;
    HWND m_view = nullptr;
};

POINT CentreOf(const RECT& rect)
{
    // Integer halves, so the point lies inside a rectangle at least 2 px wide and tall.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Windows' StrToIntA reads through its argument without a check; Wine's
// returns 0 for a null one.
int WINAPI StrictStrToIntA(LPCSTR text)
{
    // Fails the test instead of crashing, so a null attribute passed to StrToIntA is reported
    // where it happens.
    if (text == nullptr) {
        ADD_FAILURE() << "StrToIntA(NULL) crashes on Windows";
        return 0;
    }
    // Like StrToIntA it stops at the first non-digit and gives 0 for an empty string, which is
    // what id="" must yield.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

TEST_F(RichTextTest, ALinkWithoutAnIdIsRecordedWithIdZeroAndNoNullIsParsed)
{
    // The test asserts the patch is active, so a null reaching StrToIntA while links are read
    // cannot pass unnoticed.
    const CImportPatch strict("shlwapi.dll", "StrToIntA",
                              reinterpret_cast<const void*>(&StrictStrToIntA));
    ASSERT_TRUE(strict.IsActive());
    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" linkclass="links"><a>nameless</a> and <a
        id="7">named</a> and <a id="">empty</a></richtext>)",
                           300, 40);
    // Links are read only during a paint.
    Paint(*rich, 300, 40);
    const auto& links = rich->GetLinks();
    ASSERT_EQ(links.size(), 3u);
    // Both the link with no id attribute and the one with an empty id are recorded with id 0.
    EXPECT_EQ(links[0].id, 0);
    EXPECT_EQ(links[0].text, L"nameless");
    EXPECT_EQ(links[1].id, 7);
    EXPECT_EQ(links[2].id, 0);
}

// A rich text placed at (0, 0) whose container is the recording view, so its repaint requests and
// commands land in g_recorded.
class RichTextMouse : public RichTextTest
{
protected:
    void SetUp() override
    {
        RichTextTest::SetUp();
        ASSERT_NE(m_windows.View(), nullptr);
        m_rich = Make(R"(<richtext pos="0,0,-0,-0" linkclass="links">go <a id="5">here</a> or <a
            id="6">there</a></richtext>)",
                      300, 60);
        m_rich->SetContainer(m_windows.View());
        // Paints once so the two link rectangles exist before any mouse message arrives.
        Paint(*m_rich, 300, 60);
        ASSERT_EQ(m_rich->GetLinks().size(), 2u);
        m_first = m_rich->GetLinks()[0].rect;
        m_second = m_rich->GetLinks()[1].rect;
        // Two pixels from the left, on the first link's row: that is the plain "go " before it,
        // which the assert confirms lies outside the link.
        m_plain = {2, m_first.top + 2};
        ASSERT_FALSE(::PtInRect(&m_first, m_plain));
    }

    void Mouse(UINT message, POINT point)
    {
        // The element sits at (0, 0), so view coordinates and element coordinates are the same
        // here.
        SendElementMessage(m_rich.get(), message, 0, MAKELPARAM(point.x, point.y));
    }

    HCURSOR CursorShown()
    {
        // The element applies the cursor for whatever it currently hovers; GetCursor reads back
        // what it chose.
        m_rich->SetCursor();
        return ::GetCursor();
    }

    // Declared before m_rich, so the windows outlive the element that sends to them.
    RecordingWindows m_windows;
    std::unique_ptr<CVxRichText> m_rich;
    RECT m_first = {};
    RECT m_second = {};
    POINT m_plain = {};
};

TEST_F(RichTextMouse, MovingFromLinkToLinkRepaintsBothAndLeavingRepaintsTheLastOne)
{
    Mouse(WM_MOUSEMOVE, m_plain);
    // Moving over plain text asks for no repaint.
    EXPECT_TRUE(g_recorded.repaints.empty());

    Mouse(WM_MOUSEMOVE, CentreOf(m_first));
    Mouse(WM_MOUSEMOVE, {m_first.left, m_first.top}); // still the same link
    // Entering a link repaints it once; further moves within it ask for nothing more.
    ASSERT_EQ(g_recorded.repaints.size(), 1u);
    EXPECT_EQ(g_recorded.repaints[0], m_first);

    Mouse(WM_MOUSEMOVE, CentreOf(m_second));
    // Moving straight from one link to the other repaints the old one first, then the new one.
    ASSERT_EQ(g_recorded.repaints.size(), 3u);
    EXPECT_EQ(g_recorded.repaints[1], m_first);
    EXPECT_EQ(g_recorded.repaints[2], m_second);

    SendElementMessage(m_rich.get(), WM_MOUSELEAVE, 0, 0);
    SendElementMessage(m_rich.get(), WM_MOUSELEAVE, 0, 0);
    // Leaving repaints the hovered link once; a second leave has nothing to clear.
    ASSERT_EQ(g_recorded.repaints.size(), 4u);
    EXPECT_EQ(g_recorded.repaints[3], m_second);

    // Off the links, within the element: the hover goes too.
    Mouse(WM_MOUSEMOVE, CentreOf(m_first));
    Mouse(WM_MOUSEMOVE, m_plain);
    // Entering the first link adds a fifth request; moving off it onto plain text adds a sixth,
    // for that link.
    ASSERT_EQ(g_recorded.repaints.size(), 6u);
    EXPECT_EQ(g_recorded.repaints[5], m_first);
}

TEST_F(RichTextMouse, TheCursorIsTheHandOverALinkAndTheArrowElsewhere)
{
    Mouse(WM_MOUSEMOVE, CentreOf(m_first));
    // The system hand cursor while over a link; the arrow once off it.
    EXPECT_EQ(CursorShown(), ::LoadCursorW(nullptr, IDC_HAND));
    Mouse(WM_MOUSEMOVE, m_plain);
    EXPECT_EQ(CursorShown(), ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(RichTextMouse, AClickOnALinkTellsTheViewsParentTheLinkId)
{
    Mouse(WM_MOUSEMOVE, CentreOf(m_second));
    Mouse(WM_LBUTTONDOWN, CentreOf(m_second));
    Mouse(WM_LBUTTONUP, CentreOf(m_second));
    // The click goes to the view's parent as one VXNM_COMMAND carrying the link's id, 6, and the
    // element's class name.
    ASSERT_EQ(g_recorded.commands.size(), 1u);
    EXPECT_EQ(g_recorded.commands[0], std::make_pair(6u, std::string("richtext")));
    EXPECT_EQ(g_recorded.commandFrom, m_windows.View());
    EXPECT_EQ(g_recorded.commandIdFrom, static_cast<UINT_PTR>(kViewId));
    // The notification's wParam is the sending view's id as well.
    EXPECT_EQ(g_recorded.commandWParam, static_cast<WPARAM>(kViewId));

    // A release ends the press: another release clicks nothing.
    Mouse(WM_LBUTTONUP, CentreOf(m_second));
    EXPECT_EQ(g_recorded.commands.size(), 1u);
}

TEST_F(RichTextMouse, OnlyAPressAndAReleaseOnTheSameLinkClickIt)
{
    // Each case is a sequence of mouse messages and how many clicks it must produce; only the
    // last, press and release on one link with a detour between, counts as a click.
    const struct
    {
        const char* what;
        std::vector<std::pair<UINT, POINT>> moves;
        size_t commands;
    } cases[] = {
        {"press on one link, release on the other",
         {{WM_MOUSEMOVE, CentreOf(m_first)},
          {WM_LBUTTONDOWN, CentreOf(m_first)},
          {WM_MOUSEMOVE, CentreOf(m_second)},
          {WM_LBUTTONUP, CentreOf(m_second)}},
         0},
        {"press on plain text, release on a link",
         {{WM_MOUSEMOVE, m_plain},
          {WM_LBUTTONDOWN, m_plain},
          {WM_MOUSEMOVE, CentreOf(m_first)},
          {WM_LBUTTONUP, CentreOf(m_first)}},
         0},
        {"press on a link, release on plain text",
         {{WM_MOUSEMOVE, CentreOf(m_first)},
          {WM_LBUTTONDOWN, CentreOf(m_first)},
          {WM_MOUSEMOVE, m_plain},
          {WM_LBUTTONUP, m_plain}},
         0},
        {"press on a link, away and back, release on it",
         {{WM_MOUSEMOVE, CentreOf(m_first)},
          {WM_LBUTTONDOWN, CentreOf(m_first)},
          {WM_MOUSEMOVE, m_plain},
          {WM_MOUSEMOVE, CentreOf(m_first)},
          {WM_LBUTTONUP, CentreOf(m_first)}},
         1},
    };
    for (const auto& c : cases) {
        // The leave clears any hover and press the previous case left behind, and the command list
        // is emptied.
        SendElementMessage(m_rich.get(), WM_MOUSELEAVE, 0, 0);
        g_recorded.commands.clear();
        for (const auto& move : c.moves)
            Mouse(move.first, move.second);
        EXPECT_EQ(g_recorded.commands.size(), c.commands) << c.what;
    }
}

TEST_F(RichTextMouse, AMoveDiscardsTheLinksUntilTheNextPaintLaysThemOutAgain)
{
    Mouse(WM_MOUSEMOVE, CentreOf(m_first));
    Mouse(WM_LBUTTONDOWN, CentreOf(m_first));
    // Placing the element elsewhere throws away the recorded links and with them the hover and the
    // pressed link.
    Place(*m_rich, 10, 20, 300, 60);
    EXPECT_TRUE(m_rich->GetLinks().empty());
    // With no links there is nothing under the mouse, so the arrow is shown.
    EXPECT_EQ(CursorShown(), ::LoadCursorW(nullptr, IDC_ARROW));
    Mouse(WM_LBUTTONUP, CentreOf(m_first));
    // The press was lost with the links, so the release clicks nothing.
    EXPECT_TRUE(g_recorded.commands.empty());

    // A larger canvas, so the element moved to (10, 20) fits on it.
    Paint(*m_rich, 320, 90);
    ASSERT_EQ(m_rich->GetLinks().size(), 2u);
    RECT moved = m_first;
    ::OffsetRect(&moved, 10, 20);
    // The new layout is the old one shifted by the move: (10, 20).
    EXPECT_EQ(m_rich->GetLinks()[0].rect, moved);
}

TEST_F(RichTextMouse, AHiddenRichTextAsksForNoRepaint)
{
    // The hidden state is set on the element itself.
    m_rich->ModifyState(kVxStateHidden, 0);
    Mouse(WM_MOUSEMOVE, CentreOf(m_first));
    SendElementMessage(m_rich.get(), WM_MOUSELEAVE, 0, 0);
    // Hover changes on a hidden element ask the view for no repaint at all.
    EXPECT_TRUE(g_recorded.repaints.empty());
}

// A rich text in a real dialog view, driven by mouse messages to the view.

class RichTextInAView : public RichTextTest
{
protected:
    void SetUp() override
    {
        RichTextTest::SetUp();
        // A 20 px header holding a link and a body holding the rich text with id 77; "page" gives
        // the body a white background.
        ASSERT_TRUE(m_view.LoadLayer(R"(<layer width="300" height="100">
  <header height="20"><richtext pos="0,0,-0,-0" linkclass="links"><a id="9">top</a></richtext></header>
  <body class="page"><richtext id="77" pos="0,0,-0,-0" linkclass="links">go <a id="5">here</a> now</richtext></body>
</layer>)"));
        const RECT rect = {0, 0, 300, 100};
        // Created as a child of the recording parent, so the view's notifications reach
        // RecordingProc.
        ASSERT_NE(m_view.Create(m_windows.Parent(), &rect, L"", 0, 0, kVxDialogViewId), nullptr);
        PumpMessages();
        // Links exist only after a paint, so the view is painted before the links are looked at.
        PrintWindowClient(m_view); // the first paint lays the links out
        m_body = RichTextWithId(77);
        ASSERT_NE(m_body, nullptr);
        ASSERT_EQ(m_body->GetLinks().size(), 1u);
        // Clears whatever creating and painting sent, so a test sees only its own messages.
        g_recorded = Recorded();
    }

    CVxRichText* RichTextWithId(int id)
    {
        // Gives nullptr if the id is missing or belongs to another kind of element.
        CVxWindow* element = m_view.FindChildByCmdID(id);
        return element != nullptr && element->IsClass("richtext")
                   ? static_cast<CVxRichText*>(element)
                   : nullptr;
    }

    void Mouse(UINT message, POINT point)
    {
        // Coordinates are in the view's client area. Pumping afterwards lets anything the view
        // posted in response run before the checks.
        m_view.SendMessage(message, 0, MAKELPARAM(point.x, point.y));
        PumpMessages();
    }

    RecordingWindows m_windows;
    CVxDialogView m_view;
    CVxRichText* m_body = nullptr;
};

TEST_F(RichTextInAView, AClickOnALinkSendsTheLinksCommandThenTheElements)
{
    const RECT link = m_body->GetLinks()[0].rect;
    // The link's rectangle is in view coordinates, below the 20 px header.
    EXPECT_GE(link.top, 20) << "the body starts below the header";
    Mouse(WM_MOUSEMOVE, CentreOf(link));
    Mouse(WM_LBUTTONDOWN, CentreOf(link));
    Mouse(WM_LBUTTONUP, CentreOf(link));
    // One click gives two commands, first the link's id and then the element's own id, both with
    // the class name "richtext".
    ASSERT_EQ(g_recorded.commands.size(), 2u);
    EXPECT_EQ(g_recorded.commands[0], std::make_pair(5u, std::string("richtext")));
    EXPECT_EQ(g_recorded.commands[1], std::make_pair(77u, std::string("richtext")));

    // The view repainted the hovered link in the hover colour.
    const auto canvas = PrintWindowClient(m_view);
    EXPECT_GT(CountColour(*canvas, link, kHoverColour), 0);
    EXPECT_EQ(CountColour(*canvas, link, kLinkColour), 0);

    // Leaving the view gives the link its normal look again.
    m_view.SendMessage(WM_MOUSELEAVE, 0, 0);
    const auto left = PrintWindowClient(m_view);
    EXPECT_EQ(CountColour(*left, link, kHoverColour), 0);
    EXPECT_GT(CountColour(*left, link, kLinkColour), 0);
}

TEST_F(RichTextInAView, APressOnALinkInTheHeaderMovesTheWindowInstead)
{
    // (5, 5) lies in the header, on its "top" link.
    Mouse(WM_MOUSEMOVE, {5, 5});
    Mouse(WM_LBUTTONDOWN, {5, 5});
    Mouse(WM_LBUTTONUP, {5, 5});
    EXPECT_TRUE(g_recorded.commands.empty());
    // In the header the press becomes a window move, not a link click; RecordingProc swallows the
    // move command so no move loop starts.
    ASSERT_EQ(g_recorded.sysCommands.size(), 1u);
    EXPECT_EQ(g_recorded.sysCommands[0], static_cast<WPARAM>(SC_MOVE | HTCAPTION));
}

// The element and its copy of the markup.

TEST_F(RichTextTest, IsMadeForItsTagAndMeasuresItsFirstTextLikeAnElement)
{
    const std::unique_ptr<CVxWindow> element = CreateElement("richtext");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->IsClass("richtext"));
    EXPECT_STREQ(element->GetObjectClass(), "richtext");
    // Tags are matched with their exact case, so "RichText" makes nothing.
    EXPECT_EQ(CreateElement("RichText"), nullptr);

    PlacedLayout layout("<richtext>abc<b>defgh</b></richtext>", 200, 50);
    ASSERT_NE(layout.First(), nullptr);
    // Placed with no pos, the element takes the width of its first text, "abc", not of all its
    // runs.
    EXPECT_EQ(VxRectWidth(layout.First()->GetRect()), Width(L"abc"));
}

TEST_F(RichTextTest, KeepsACopyOfItsMarkupThatOutlivesTheLayout)
{
    const auto rich = std::make_unique<CVxRichText>();
    {
        TiXmlDocument document;
        document.Parse(R"(<richtext pos="0,0,-0,-0" linkclass="links">go <a id="5">here</a><b
            x="1">bold<i/></b></richtext>)",
                       nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(document.Error());
        // Load happens inside the block, so the source document is destroyed before the copy is
        // read.
        ASSERT_TRUE(rich->Load(*document.RootElement()));
        // The kept markup is a separate tree, not a pointer into the source document.
        EXPECT_NE(rich->GetContent(), document.RootElement());
    }
    const TiXmlElement* content = rich->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_STREQ(content->Value(), "richtext");
    EXPECT_STREQ(content->Attribute("linkclass"), "links");
    ASSERT_NE(content->FirstChild(), nullptr);
    EXPECT_STREQ(content->FirstChild()->Value(), "go");
    const TiXmlElement* link = content->FirstChildElement("a");
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->Attribute("id"), "5");
    const TiXmlElement* bold = content->FirstChildElement("b");
    ASSERT_NE(bold, nullptr);
    EXPECT_STREQ(bold->Attribute("x"), "1");
    EXPECT_NE(bold->FirstChildElement("i"), nullptr);

    Place(*rich, 0, 0, 200, 30);
    // The copy must paint exactly as an element loaded from the same markup.
    const auto painted = Paint(*rich, 200, 30);
    const auto fresh = Make(R"(<richtext pos="0,0,-0,-0" linkclass="links">go <a
        id="5">here</a><b x="1">bold<i/></b></richtext>)",
                            200, 30);
    EXPECT_EQ(DifferenceBounds(*painted, *Paint(*fresh, 200, 30)), kNoDifference);
}

TEST_F(RichTextTest, LoadingAgainReplacesTheMarkupAndTheLinks)
{
    const auto rich = Make(R"(<richtext pos="0,0,-0,-0"><a id="1">one</a></richtext>)", 200, 30);
    Paint(*rich, 200, 30);
    ASSERT_EQ(rich->GetLinks().size(), 1u);

    TiXmlDocument document;
    document.Parse(R"(<richtext pos="0,0,-0,-0"><a id="2">x</a><a id="3">y</a></richtext>)",
                   nullptr, TIXML_ENCODING_UTF8);
    ASSERT_TRUE(rich->Load(*document.RootElement()));
    // Loading again discards the old links at once, before any new paint.
    EXPECT_TRUE(rich->GetLinks().empty());
    // Placed again before painting, as a newly loaded element would be.
    Place(*rich, 0, 0, 200, 30);
    Paint(*rich, 200, 30);
    // The new links are recorded in the order they appear in the markup.
    ASSERT_EQ(rich->GetLinks().size(), 2u);
    EXPECT_EQ(rich->GetLinks()[0].id, 2);
    EXPECT_EQ(rich->GetLinks()[1].id, 3);
}

TEST_F(RichTextTest, AttributesOfItsOwnComeAfterTheElementBases)
{
    // Expected results for single attributes: values are taken even when they make no sense ("zz",
    // "nosuch"), while names are matched with their exact case, so "DefaultFont" fails just like
    // the unknown "color".
    const struct
    {
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"defaultfont", "0004", S_FALSE},
        {"defaultfont", "zz", S_FALSE},
        {"linkclass", "links", S_FALSE},
        {"linkclass", "nosuch", S_FALSE},
        {"id", "3", S_FALSE},
        {"class", "centred", S_OK},
        {"DefaultFont", "0004", E_FAIL},
        {"color", "FF0000", E_FAIL},
    };
    for (const auto& c : cases) {
        CVxRichText rich;
        EXPECT_EQ(rich.SetAttribute(c.name, c.value, false), c.result) << c.name << "=" << c.value;
    }

    // A font code with a character that is not a hexadecimal digit is the
    // base font; an unknown link class is the default class (no link colour).
    Expected expected(200, 30);
    // Plain font, black, and no spacing between the two runs: the link gets no link colour.
    expected.Text(0, 0, L"ab").Text(Width(L"ab"), 0, L"cd");
    const auto rich = Make(R"(<richtext pos="0,0,-0,-0" defaultfont="000g" linkclass="nosuch">ab<a
        id="1">cd</a></richtext>)",
                           200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, 200, 30), expected), kNoDifference);
}

// Markup that is empty, hostile or huge.

TEST_F(RichTextTest, EmptyMarkupAndEmptyLinksDrawNothing)
{
    CVxRichText unloaded;
    Place(unloaded, 0, 0, 100, 30);
    // An element that never loaded markup draws nothing.
    EXPECT_TRUE(Paint(unloaded, 100, 30)->Untouched());

    for (const char* markup : {R"(<richtext pos="0,0,-0,-0"/>)",
                               R"(<richtext pos="0,0,-0,-0"><b><i/></b><br/><c/></richtext>)"}) {
        const auto rich = Make(markup, 100, 30);
        EXPECT_TRUE(Paint(*rich, 100, 30)->Untouched()) << markup;
        EXPECT_TRUE(rich->GetLinks().empty());
    }

    // Links without text or id: recorded empty, with id 0.
    const auto rich =
        Make(R"(<richtext pos="0,0,-0,-0"><a/><a id="x"><b>bold</b></a></richtext>)", 100, 30);
    // Nothing at all is drawn: neither link has text of its own, and the <b> inside the second
    // link is not drawn either.
    EXPECT_TRUE(Paint(*rich, 100, 30)->Untouched());
    ASSERT_EQ(rich->GetLinks().size(), 2u);
    for (const VxRichTextLink& link : rich->GetLinks()) {
        EXPECT_TRUE(link.text.empty());
        EXPECT_EQ(link.id, 0);
        // With no text, each recorded rectangle has zero width.
        EXPECT_EQ(link.rect.left, link.rect.right);
    }
}

TEST_F(RichTextTest, MarkupNestedTooDeeplyIsSkipped)
{
    // Builds "top" followed by 'depth' nested <x> elements around 'text'.
    const auto nested = [](int depth, const char* text) {
        std::string markup = "<richtext pos=\"0,0,-0,-0\">top";
        for (int level = 0; level < depth; ++level)
            markup += "<x>";
        markup += text;
        for (int level = 0; level < depth; ++level)
            markup += "</x>";
        return markup + "</richtext>";
    };
    Expected top(200, 30);
    top.Text(0, 0, L"top");
    Expected both(200, 30);
    both.Text(0, 0, L"top").Text(Width(L"top"), 0, L"deep");

    // At exactly kVxMaxRichTextDepth the deep text is still drawn; one level more and it is
    // skipped.
    const auto deepest = Make(nested(kVxMaxRichTextDepth, "deep"), 200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*deepest, 200, 30), both), kNoDifference);
    const auto tooDeep = Make(nested(kVxMaxRichTextDepth + 1, "deep"), 200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*tooDeep, 200, 30), top), kNoDifference);
    // As deep as a layout may nest at all.
    const auto hostile = Make(nested(static_cast<int>(kMaxXmlNesting) - 2, "deep"), 200, 30);
    EXPECT_EQ(DifferenceBounds(*Paint(*hostile, 200, 30), top), kNoDifference);
}

TEST_F(RichTextTest, ALineTooNarrowForOneCharacterStillTakesOneAndTheLayoutEnds)
{
    const int w = Width(L"W");
    // The canvas is wider than the element, so anything drawn past the text area would show up.
    Expected expected(w + 4, 70);
    // The text area, one pixel narrower than the character, clips it.
    const GdiObject<HRGN> area(::CreateRectRgn(0, 0, w - 1, 70));
    ::SelectClipRgn(expected.DC(), area.get());
    // Each line takes one "W" though it does not fit, giving three lines at y = 0, 20 and 40, each
    // clipped to the text area.
    expected.Text(0, 0, L"W").Text(0, 20, L"W").Text(0, 40, L"W");
    const auto rich = Make(R"(<richtext pos="0,0,-0,-0">WWW</richtext>)", w - 1, 70);
    EXPECT_EQ(DifferenceBounds(*Paint(*rich, w + 4, 70), expected), kNoDifference);

    // A text area of negative width: nothing visible, and the walk ends.
    const auto squeezed = Make(
        R"(<richtext pos="0,0,-0,-0" class="wide">some text<a id="1">link</a></richtext>)", 40, 30);
    EXPECT_TRUE(Paint(*squeezed, 40, 30)->Untouched());
    // Nothing is drawn, yet the walk still reaches the link and records it.
    EXPECT_EQ(squeezed->GetLinks().size(), 1u);
}

TEST_F(RichTextTest, AHugeRunWrapsOverManyLinesAndTheLinkAfterItLandsBelow)
{
    constexpr size_t kLength = 100000;
    const int w = Width(L"W");
    const size_t perLine = static_cast<size_t>(300 / w);
    // The arithmetic below needs "W" widths to add up exactly across a line.
    ASSERT_EQ(Width(std::wstring(perLine, L'W')), static_cast<int>(perLine) * w);
    const size_t lines = (kLength + perLine - 1) / perLine;
    // For example, with w = 10 each line holds 30 characters, 3334 lines are needed, and the last
    // holds 100000 - 3333 * 30 = 10 characters, ending at x = 100.
    const int lastLineEnd = static_cast<int>(kLength - (lines - 1) * perLine) * w;
    const int link = Width(L"end", kLinkFont);
    const int linkLine = static_cast<int>(lastLineEnd + link > 300 ? lines : lines - 1);

    const auto rich = Make("<richtext pos=\"0,0,-0,-0\" linkclass=\"links\">" +
                               std::string(kLength, 'W') + "<a id=\"1\">end</a></richtext>",
                           300, 100);
    const auto canvas = Paint(*rich, 300, 100);
    Expected firstLines(300, 100);
    // Only the first five lines fit the 100 px canvas, each full of "W".
    for (int y = 0; y < 100; y += 20)
        firstLines.Text(0, y, std::wstring(perLine, L'W'));
    EXPECT_EQ(DifferenceBounds(*canvas, firstLines), kNoDifference);
    ASSERT_EQ(rich->GetLinks().size(), 1u);
    EXPECT_EQ(rich->GetLinks()[0].rect.top, 20 * linkLine);
}

TEST_F(RichTextTest, ManyLinksAndHugeSpacingsStayWithinTheCoordinateRange)
{
    std::string markup = R"(<richtext pos="0,0,-0,-0" class="far">)";
    for (int index = 0; index < 2000; ++index)
        markup += "a<a id=\"" + std::to_string(index) + "\">link</a><br/>";
    // Every link line ends in <br/>, and "far" spacings are two billion, so naive sums of
    // positions would run far past the range of an int.
    const auto rich = Make(markup + "</richtext>", 200, 50);
    Paint(*rich, 200, 50);
    ASSERT_EQ(rich->GetLinks().size(), 2000u);
    for (const VxRichTextLink& link : rich->GetLinks()) {
        // Every rectangle stays within kVxCoordinateLimit, and no left edge turns negative.
        EXPECT_LE(link.rect.right, kVxCoordinateLimit);
        EXPECT_LE(link.rect.bottom, kVxCoordinateLimit);
        EXPECT_GE(link.rect.left, 0);
    }
    // All 2000 links are recorded in order, the last one carrying id 1999.
    EXPECT_EQ(rich->GetLinks()[1999].id, 1999);
}

} // namespace
