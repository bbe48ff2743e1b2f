// Labels, links and push buttons: their tags, their repaint rule, and what
// they paint in each state with the program's own skins and styles.
#include "skin/core/VxElementFactory.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Every canvas is filled with this colour before painting, so a pixel that still has it counts as
// not painted.
constexpr COLORREF kCanvas = RGB(1, 99, 7);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kAccent = RGB(0x13, 0x7E, 0xCC);
constexpr COLORREF kLinkBlue = RGB(0x30, 0x64, 0xA5);
constexpr COLORREF kDefaultDisabled = RGB(0xCC, 0xCC, 0xCC);

using ControlFactory = ProgramSkinTest;

// Each tag must build an element of its own class that answers to no other tag in the list and is
// not a container.
TEST_F(ControlFactory, EachControlTagMakesItsClass)
{
    const char* const tags[] = {"text", "button", "img", "imgbtn", "icon", "link"};
    for (const char* tag : tags) {
        const std::unique_ptr<CVxWindow> element = CreateElement(tag);
        ASSERT_NE(element, nullptr) << tag;
        EXPECT_TRUE(element->IsClass(tag)) << tag;
        EXPECT_STREQ(element->GetObjectClass(), tag);
        EXPECT_FALSE(element->IsContainer()) << tag;
        for (const char* other : tags) {
            if (std::string(other) != tag) {
                EXPECT_FALSE(element->IsClass(other)) << tag << " is no " << other;
            }
        }
    }
}

TEST_F(ControlFactory, TagsAreCaseSensitive)
{
    // Near misses in case, a trailing space, a missing or extra letter, and the empty string must
    // all give no element.
    for (const char* tag : {"Text", "TEXT", "Button", "IMG", "ImgBtn", "Icon", "LINK", "text ",
                            "butto", "buttons", ""}) {
        EXPECT_EQ(CreateElement(tag), nullptr) << '"' << tag << '"';
    }
}

TEST_F(ControlFactory, LayoutsSkipMisspelledControls)
{
    // The "Button" and "TEXT" children are dropped, so only the "text" with id 2 is left as the
    // single child.
    PlacedLayout layout(R"(<Button id="1">a</Button><text id="2">b</text><TEXT id="3"/>)", 100, 50);
    ASSERT_EQ(layout.Dialog().GetChildCount(), 1u);
    EXPECT_EQ(layout.First()->GetCmdID(), 2);
}

// Whether the host view repaints an element after a hover or press change.
using RepaintRule = ProgramSkinTest;

TEST_F(RepaintRule, ButtonsAlwaysOthersWhenTheirLookDependsOnTheState)
{
    const struct
    {
        const char* element;
        bool repaint;
    } cases[] = {
        {R"(<button/>)", true},                   // no skin, no hover colours
        {R"(<button class="linkimage"/>)", true}, // a class without a look
        {R"(<button class="normalbtn"/>)", true}, // the program's button
        {R"(<text/>)", false},                    // a plain label
        {R"(<text class="boldtext"/>)", false},   // a font, no hover font
        {R"(<text class="linktext"/>)", true},    // hover colour and font
        {R"(<text class="normalbtn"/>)", false},  // button skins count as stateless
        {R"(<link/>)", false},                    // no hover look: no repaint
        {R"(<link class="infotext"/>)", false},   // a colour, no hover colour
        {R"(<link class="linktext"/>)", true},    // the program's link class
        {R"(<link class="mainhead"/>)", false},   // a frame skin ignores the state
    };
    // Each element is placed alone in a 100 by 50 view, so First() is the element under test.
    for (const auto& c : cases) {
        PlacedLayout layout(c.element, 100, 50);
        ASSERT_NE(layout.First(), nullptr) << c.element;
        EXPECT_EQ(layout.First()->NeedRedrawWhenStateChange(), c.repaint) << c.element;
    }
}

using Label = ProgramSkinTest;

TEST_F(Label, TextColourFollowsTheStateAndTheAncestors)
{
    // The label has its own text colour and font but no hover colour, and it sits inside a dialog
    // with id 10.
    PlacedLayout layout(R"(<dlg id="10" pos="0,0,-0,-0">
          <text id="8002" pos="0,0,120,20" crtext="137ECC" font="0404">2024 12:34:56</text>
        </dlg>)",
                        120, 20);
    CVxWindow* text = layout.Find(8002);
    ASSERT_NE(text, nullptr);

    ViewCanvas normal(120, 20, kCanvas);
    layout.Paint(normal);
    EXPECT_GT(normal.CountAll(kAccent), 0);

    // No hover colour: hovering changes nothing.
    text->ModifyState(kVxStateHover, 0);
    ViewCanvas hovered(120, 20, kCanvas);
    layout.Paint(hovered);
    // The bounds of the pixels that differ between the two paints are empty only when the hovered
    // paint matches the normal one exactly.
    const RECT changed = hovered.DifferenceBounds(normal);
    EXPECT_TRUE(::IsRectEmpty(&changed));

    // A disabled container gives its label the disabled colour.
    layout.Find(10)->ModifyState(kVxStateDisabled, 0);
    ViewCanvas disabled(120, 20, kCanvas);
    layout.Paint(disabled);
    EXPECT_EQ(disabled.CountAll(kAccent), 0);
    EXPECT_GT(disabled.CountAll(kDefaultDisabled), 0);
}

TEST_F(Label, WithoutColourOfItsOwnTakesTheContainersColour)
{
    // The label sets no colour, so any text colour it shows comes from the dialog's class.
    PlacedLayout layout(R"(<dlg pos="0,0,-0,-0" class="examscorerisk">
          <text pos="0,0,120,20">MMMM</text>
        </dlg>)",
                        120, 20);
    ViewCanvas canvas(120, 20, kCanvas);
    layout.Paint(canvas);
    EXPECT_GT(canvas.CountAll(RGB(0xD7, 0x59, 0x06)), 0);
}

TEST_F(Label, AnEmptyTextPaintsOnlyItsBackground)
{
    PlacedLayout layout(R"(<text pos="10,5,60,25" crbg="EDF6FB" crtext="000000"/>)", 80, 30);
    ViewCanvas canvas(80, 30, kCanvas);
    layout.Paint(canvas);
    const RECT rect = {10, 5, 60, 25};
    EXPECT_EQ(layout.First()->GetRect(), rect);
    // The fill is (60 - 10) by (25 - 5) = 1000 pixels, so every pixel of the rect is background
    // and none is text.
    EXPECT_EQ(canvas.Count(rect, RGB(0xED, 0xF6, 0xFB)), 50 * 20);
    EXPECT_TRUE(canvas.UntouchedOutside(rect));
}

TEST_F(Label, AnEnormousTextMeasuresAndPaintsWithinTheCoordinateRange)
{
    // 100000 characters and a pos with only two coordinates, so the measured text sets the right
    // and bottom edges.
    const std::string text(100000, 'W');
    const std::string xml = "<text pos=\"0,0\" crtext=\"FF0000\">" + text + "</text>";
    PlacedLayout layout(xml.c_str(), 200, 30);
    const RECT& rect = layout.First()->GetRect();
    EXPECT_EQ(rect.left, 0);
    // The measured right edge passes the 200-pixel view but must stop at kVxCoordinateLimit.
    EXPECT_GT(rect.right, 200);
    EXPECT_LE(rect.right, kVxCoordinateLimit);
    EXPECT_GT(rect.bottom, 0);

    ViewCanvas canvas(200, 30, kCanvas);
    layout.Paint(canvas);
    EXPECT_GT(canvas.InkAll(kRed), 0);
}

using Link = ProgramSkinTest;

TEST_F(Link, ChangesColourAndShowsTheHandUnderTheMouse)
{
    PlacedLayout layout(R"(<link pos="0,0,120,20" class="linktext" href="about:blank">MMMM</link>)",
                        120, 20);
    CVxWindow* link = layout.First();
    ViewCanvas normal(120, 20, kCanvas);
    layout.Paint(normal);
    EXPECT_GT(normal.CountAll(kLinkBlue), 0);
    EXPECT_EQ(normal.CountAll(kRed), 0);

    link->ModifyState(kVxStateHover, 0);
    ViewCanvas hovered(120, 20, kCanvas);
    layout.Paint(hovered);
    EXPECT_GT(hovered.CountAll(kRed), 0);
    EXPECT_EQ(hovered.CountAll(kLinkBlue), 0);

    // LoadCursorW with a null instance returns the shared system cursor, so the handles can be
    // compared directly.
    link->SetCursor();
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(link->GetHref(), L"about:blank");
}

TEST_F(Link, WithoutAClassLooksLikeAPlainText)
{
    PlacedLayout layout(R"(<link pos="0,0,60,20">MMMM</link><text pos="60,0,120,20">MMMM</text>)",
                        120, 20);
    ViewCanvas canvas(120, 20, kCanvas);
    layout.Paint(canvas);
    // The link in the left half must match the plain label 60 pixels to its right, pixel for
    // pixel.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), canvas.Pixel(x + 60, y)) << x << ',' << y;

    layout.First()->SetCursor();
    // A link without a class still gets the arrow, not the hand.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

// The program's button class: the "normalbtn" skin, black centred text, grey
// when disabled.
class Button : public ProgramSkinTest
{
protected:
    static constexpr RECT kRect = {0, 0, 80, 25};

    // Passing ~state as the second argument means no bit from an earlier case carries into this
    // paint, and each paint gets a fresh canvas.
    void PaintIn(DWORD state)
    {
        button->ModifyState(state, ~state);
        canvas.emplace(80, 25, kCanvas);
        layout->Paint(*canvas);
    }

    // The base SetUp runs first, and the rect check keeps the fixed sample coordinates in the
    // tests valid.
    void SetUp() override
    {
        ProgramSkinTest::SetUp();
        layout.emplace(R"(<button id="8005" pos="0,0,80,25" class="normalbtn">立即同步</button>)",
                       80, 25);
        button = layout->First();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->GetRect(), kRect);
    }

    // These are optional because they are built in SetUp and in each PaintIn, not by the fixture's
    // constructor.
    std::optional<PlacedLayout> layout;
    CVxWindow* button = nullptr;
    std::optional<ViewCanvas> canvas;
};

TEST_F(Button, FaceFollowsTheState)
{
    const COLORREF white = RGB(0xFE, 0xFE, 0xFE);
    const COLORREF blue = RGB(0xC6, 0xE2, 0xFD);
    const COLORREF lightBlue = RGB(0xDB, 0xED, 0xFE);
    const struct
    {
        DWORD state;
        COLORREF top;
        COLORREF bottom;
    } cases[] = {
        {0, white, blue},
        {kVxStateHover, white, lightBlue},
        {kVxStatePressed, blue, white},
        {kVxStateHover | kVxStatePressed, blue, white},
    };
    // Pressed wins over hover: both pressed cases expect the same reversed gradient.
    for (const auto& c : cases) {
        PaintIn(c.state);
        // The face is a vertical gradient inside a two-pixel inset; the
        // samples sit left of the centred text.
        EXPECT_LE(ColorDistance(canvas->Pixel(3, 2), c.top), 1) << "state " << c.state;
        // The bottom sample allows a distance of 4, against 1 at the top.
        EXPECT_LE(ColorDistance(canvas->Pixel(3, 22), c.bottom), 4) << "state " << c.state;
        // The outline and the ring just inside it stay the same in every state.
        EXPECT_EQ(canvas->Pixel(0, 0), RGB(0x7D, 0x9E, 0xBC)) << "the outline";
        EXPECT_EQ(canvas->Pixel(1, 1), RGB(0xFB, 0xFC, 0xFD)) << "the background ring";
        EXPECT_GT(canvas->Ink(kRect, kBlack), 0) << "the text";
        EXPECT_TRUE(canvas->UntouchedOutside(kRect));
    }
}

TEST_F(Button, DisabledShowsNoGradientAndGreyText)
{
    // Hover adds nothing while the button is disabled.
    for (DWORD state : {DWORD(kVxStateDisabled), DWORD(kVxStateDisabled | kVxStateHover)}) {
        PaintIn(state);
        // Both sample points show the ring colour, so the face has no gradient fill.
        EXPECT_EQ(canvas->Pixel(3, 2), RGB(0xFB, 0xFC, 0xFD));
        EXPECT_EQ(canvas->Pixel(3, 22), RGB(0xFB, 0xFC, 0xFD));
        EXPECT_EQ(canvas->Ink(kRect, kBlack), 0);
        EXPECT_GT(canvas->Ink(kRect, RGB(0xA2, 0xA2, 0xA2), kGreyInkTolerance), 0);
    }
}

TEST_F(Button, TextIsCentredInTheFace)
{
    PaintIn(0);
    // The box starts empty, and UnionRect with an empty rect yields the other rect, so the first
    // dark pixel starts the box.
    RECT ink = {};
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            const RECT pixel = {x, y, x + 1, y + 1};
            // A distance below 0x60 from black counts a dark edge pixel of the glyphs as ink.
            if (ColorDistance(canvas->Pixel(x, y), kBlack) < 0x60)
                ::UnionRect(&ink, &ink, &pixel);
        }
    }
    ASSERT_FALSE(::IsRectEmpty(&ink));
    // Doubled centres are compared, so the ink may sit at most 1.5 pixels off horizontally; for
    // example, ink from 20 to 60 sums to 80, exactly centred.
    EXPECT_LE(std::abs((ink.left + ink.right) - 80), 3) << "horizontally centred";
    // Vertically the tolerance is 5, so the ink may sit up to 2.5 pixels off the centre line.
    EXPECT_LE(std::abs((ink.top + ink.bottom) - 25), 5) << "vertically centred";
}

TEST_F(Button, WithoutSkinShowsOnlyItsText)
{
    PlacedLayout bare(R"(<button pos="0,0,80,25" crtext="FF0000">OK</button>)", 80, 25);
    ViewCanvas canvas(80, 25, kCanvas);
    bare.Paint(canvas);
    int others = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            others +=
                canvas.Pixel(x, y) != kCanvas && ColorDistance(canvas.Pixel(x, y), kRed) > 0xC0;
    EXPECT_GT(canvas.CountAll(kRed), 0);
    EXPECT_EQ(others, 0) << "nothing but the text's own pixels";
}

TEST_F(Button, AnEnormousTextStaysInsideTheButton)
{
    // 50000 characters in an 80 by 25 button placed at 10,5 in a 100 by 40 view.
    const std::string xml =
        "<button pos=\"10,5,90,30\" class=\"normalbtn\">" + std::string(50000, 'M') + "</button>";
    PlacedLayout big(xml.c_str(), 100, 40);
    ViewCanvas canvas(100, 40, kCanvas);
    big.Paint(canvas);
    // No pixel outside the button may change, yet some black text must appear inside it.
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{10, 5, 90, 30}));
    EXPECT_GT(canvas.Count(RECT{10, 5, 90, 30}, kBlack), 0);
}

} // namespace
