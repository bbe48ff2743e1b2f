// Pictures and picture buttons: which image of a skin they draw, in which
// state, at which size, and what they do without a picture.
#include "skin/controls/VxImageWnd.h"

#include "skin/core/VxBitmapDraw.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Background of every canvas in this file; a pixel still of this colour was not painted by the
// control under test.
constexpr COLORREF kCanvas = RGB(1, 99, 7);

// Every pixel of 'canvas' equals the one of 'expected'.
testing::AssertionResult SamePixels(const TestCanvas& canvas, const TestCanvas& expected)
{
    // Walks only the size of 'canvas', so 'expected' must be at least as large; rows are scanned
    // top to bottom, so the reported spot is the first difference in that order.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != expected.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at " << x << ',' << y;
    return testing::AssertionSuccess();
}

// A canvas with one image of a pool skin drawn into 'rect'.
std::unique_ptr<ViewCanvas> DrawnSkin(const char* skin, const RECT& rect, int image, int width,
                                      int height, COLORREF background = kCanvas)
{
    // The reference picture comes straight from the skin pool's own Draw, not from a control, so a
    // test compares the control with what the skin itself draws into the same rectangle.
    auto canvas = std::make_unique<ViewCanvas>(width, height, background);
    VxSkinPool::Instance().Get(skin)->Draw(canvas->DC(), rect, image);
    // Returned by pointer so a caller can build one reference before a loop and compare every pass
    // with it.
    return canvas;
}

using Image = ProgramSkinTest;

// The clock is a panel inside the dialog, and the picture is that panel's only child.
TEST_F(Image, ShowsTheChosenImageOfTheClockAtItsNaturalSize)
{
    PlacedLayout layout(
        R"(<dlg pos="10,10,-10,60"><img pos="0,0" skin="headclock" sub="0"/></dlg>)", 80, 80);
    CVxWindow* clock = layout.Dialog().GetChild(0);
    ASSERT_EQ(static_cast<CVxPanel*>(clock)->GetChildCount(), 1u);
    CVxWindow* image = static_cast<CVxPanel*>(clock)->GetChild(0);
    // The dialog starts at 10,10 and the picture sits at 0,0 in it, so 10 + 47 = 57 and 10 + 48 =
    // 58.
    const RECT rect = {10, 10, 57, 58};
    EXPECT_EQ(image->GetRect(), rect) << "47 x 48: one image of the strip";

    ViewCanvas canvas(80, 80, kCanvas);
    layout.Paint(canvas);
    // The whole picture is 48 wide; its first 47 columns are drawn.
    TestCanvas expected(80, 80, kCanvas);
    SkinFromXml("<png src=501/>")->Draw(expected.DC(), rect, 0);
    // Left of column 57 the control must match the reference; from column 57 on, nothing may be
    // painted.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), x < 57 ? expected.Pixel(x, y) : kCanvas) << x << ',' << y;
    // Stops the check from passing when both the control and the reference painted nothing.
    EXPECT_FALSE(canvas.Untouched());
}

// The same image 1 must appear whatever the hover, pressed or disabled bits are.
TEST_F(Image, SubSelectsTheImageAndTheStateDoesNot)
{
    const RECT rect = {0, 0, 31, 17};
    const auto second = DrawnSkin("closebtn", rect, 1, 40, 20);
    PlacedLayout layout(R"(<img pos="0,0" skin="closebtn" sub="1"/>)", 40, 20);
    for (DWORD state :
         {DWORD(0), DWORD(kVxStateHover | kVxStatePressed), DWORD(kVxStateDisabled)}) {
        // The second argument is the complement of the first, so no bit from an earlier pass is
        // meant to carry into this one.
        layout.First()->ModifyState(state, ~state);
        ViewCanvas canvas(40, 20, kCanvas);
        layout.Paint(canvas);
        EXPECT_TRUE(SamePixels(canvas, *second)) << "state " << state;
    }
    // The picture does not depend on the state, so the control asks for no repaint when the state
    // changes.
    EXPECT_FALSE(layout.First()->NeedRedrawWhenStateChange());
}

TEST_F(Image, DrawsItsPictureOverItsBackgroundAndNoText)
{
    PlacedLayout layout(
        R"(<img pos="2,3" skin="greenarrow" crbg="00FF00" crtext="FF0000">MMM</img>)", 20, 20);
    // Position 2,3 plus the arrow's 7 x 13 gives a right edge of 9 and a bottom of 16.
    const RECT rect = {2, 3, 9, 16};
    EXPECT_EQ(layout.First()->GetRect(), rect) << "the arrow's own 7 x 13";

    ViewCanvas canvas(20, 20, kCanvas);
    layout.Paint(canvas);
    auto expected = std::make_unique<ViewCanvas>(20, 20, kCanvas);
    // The reference fills the background first and draws the skin over it with image -1, the index
    // the control must use when no sub is given.
    VxFillSolid(expected->DC(), rect, RGB(0, 255, 0));
    VxSkinPool::Instance().Get("greenarrow")->Draw(expected->DC(), rect, -1);
    EXPECT_TRUE(SamePixels(canvas, *expected));
    // The text colour is pure red and appears nowhere, so the text "MMM" is not drawn.
    EXPECT_EQ(canvas.CountAll(RGB(255, 0, 0)), 0);
}

TEST_F(Image, WithoutAKnownSkinIsSizedAndPaintedLikeItsBackground)
{
    // No skin attribute, an unknown name and an empty name must all behave the same.
    for (const char* skin : {"", R"(skin="nosuch")", R"(skin="")"}) {
        const std::string xml = std::string("<img pos=\"0,0\" crbg=\"FF0000\" crtext=\"0000FF\" ") +
                                skin + ">MMMM</img><text pos=\"0,30\">MMMM</text>";
        PlacedLayout layout(xml.c_str(), 80, 60);
        CVxWindow* image = layout.First();
        auto* asImage = static_cast<CVxImageWnd*>(image);
        EXPECT_EQ(asImage->GetSkin(), nullptr) << skin;
        const RECT& text = layout.Dialog().GetChild(1)->GetRect();
        // The text element holds the same "MMMM", so the picture takes the text's width.
        EXPECT_EQ(image->GetRect().right, text.right) << skin << ": the text's width";
        // The text element sits 30 pixels lower, so its bottom minus 30 is the height of the same
        // text.
        EXPECT_EQ(image->GetRect().bottom, text.bottom - 30) << skin << ": the text's height";

        ViewCanvas canvas(80, 60, kCanvas);
        // The element is painted alone, with no clip region, so its sibling text cannot mark the
        // canvas.
        image->RedrawRegion(canvas.DC(), nullptr);
        // Every pixel of the rectangle is red, so the background covers it all and the blue text
        // draws nothing.
        EXPECT_EQ(canvas.Count(image->GetRect(), RGB(255, 0, 0)),
                  VxRectWidth(image->GetRect()) * VxRectHeight(image->GetRect()))
            << skin;
        EXPECT_TRUE(canvas.UntouchedOutside(image->GetRect())) << skin;
    }
}

// Width and height attributes replace the skin's 47 x 48, but a position with negative right and
// bottom keeps the natural size.
TEST_F(Image, SizeAttributesBeatTheSkinsSizeButASpanningPositionDoesNot)
{
    PlacedLayout layout(R"(<img skin="headclock" width="20" height="full"/>
                           <img skin="headclock" width="full"/>
                           <img skin="headclock" pos="5,5,-5,-5"/>)",
                        100, 90);
    // Height "full" spans the 90-high parent, width "full" spans the 100-wide parent, and pos 5,5
    // gives 5 + 47 = 52 and 5 + 48 = 53.
    const RECT expected[] = {{0, 0, 20, 90}, {0, 0, 100, 48}, {5, 5, 52, 53}};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(layout.Dialog().GetChild(i)->GetRect(), expected[i]) << i;
}

TEST_F(Image, AbsurdSubImagesDrawNothing)
{
    // Covers an index past the strip, negative numbers, the int limits, a value beyond int and
    // text that is no number.
    for (const char* sub : {"3", "-2", "2147483647", "-2147483648", "99999999999", "x"}) {
        const std::string xml =
            std::string("<img pos=\"0,0\" skin=\"closebtn\" sub=\"") + sub + "\"/>";
        PlacedLayout layout(xml.c_str(), 40, 20);
        ViewCanvas canvas(40, 20, kCanvas);
        layout.Paint(canvas);
        // The parsed value is read back from the control; only an index from 0 to 2 names an image
        // of the strip, and any other index must leave the canvas untouched.
        const int image = static_cast<CVxImageWnd*>(layout.First())->GetSub();
        if (image >= 0 && image <= 2)
            EXPECT_TRUE(SamePixels(canvas, *DrawnSkin("closebtn", {0, 0, 31, 17}, image, 40, 20)))
                << sub;
        else
            EXPECT_TRUE(canvas.Untouched()) << sub;
    }
}

// The caption buttons of the program's header, from their three-image strips.
class ImageButton : public ProgramSkinTest
{
protected:
    struct Strip
    {
        const char* skin;
        RECT rect; // in a 100-wide header, at pos "-42,0" and "-66,0"
    };
    // In a 100-wide header, "-42,0" puts the 31-wide close strip at 58..89, and "-66,0" puts the
    // 24-wide minimise strip at 34..58.
    static constexpr Strip kStrips[] = {{"closebtn", {58, 0, 89, 17}}, {"minbtn", {34, 0, 58, 17}}};

    static std::string Layout(const Strip& strip)
    {
        // Any skin other than "closebtn" gets the minimise position.
        const char* pos = std::string(strip.skin) == "closebtn" ? "-42,0" : "-66,0";
        // The dialog spans its parent so the negative positions count from the 100-wide right
        // edge; the id 60001 lets each test find the button.
        return std::string(
                   "<dlg id=\"1\" pos=\"0,0,-0,-0\"><imgbtn id=\"60001\" class=\"linkimage\" "
                   "skin=\"") +
               strip.skin + "\" pos=\"" + pos + "\"/></dlg>";
    }
};

TEST_F(ImageButton, ShowsNormalHoverPressedAndDisabledImages)
{
    // Pressed wins over hover, checked is ignored, and disabled wins over everything and picks
    // image 3.
    const struct
    {
        DWORD state;
        int image;
    } cases[] = {
        {0, 0},
        {kVxStateHover, 1},
        {kVxStatePressed, 2},
        {kVxStateHover | kVxStatePressed, 2},
        {kVxStateChecked, 0},
        {kVxStateDisabled, 3},
        {kVxStateDisabled | kVxStateHover, 3},
        {kVxStateDisabled | kVxStatePressed | kVxStateHover, 3},
    };
    for (const Strip& strip : kStrips) {
        PlacedLayout layout(Layout(strip).c_str(), 100, 40);
        CVxWindow* button = layout.Find(60001);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetRect(), strip.rect) << strip.skin;
        // Unlike a plain picture, the button asks for a repaint whenever its state changes.
        EXPECT_TRUE(button->NeedRedrawWhenStateChange());
        for (const auto& c : cases) {
            button->ModifyState(c.state, ~c.state);
            ViewCanvas canvas(100, 40, kCanvas);
            layout.Paint(canvas);
            // The strips hold three images: the disabled one draws nothing.
            const auto expected = DrawnSkin(strip.skin, strip.rect, c.image, 100, 40);
            EXPECT_TRUE(SamePixels(canvas, *expected)) << strip.skin << " state " << c.state;
            // Only the disabled index 3, past the strip's three images, leaves the canvas
            // untouched.
            EXPECT_EQ(canvas.Untouched(), c.image == 3) << strip.skin << " state " << c.state;
        }
    }
}

// Makes the state test meaningful, because identical images would let a wrong index pass.
TEST_F(ImageButton, TheImagesOfAStripDiffer)
{
    for (const Strip& strip : kStrips) {
        const auto normal = DrawnSkin(strip.skin, strip.rect, 0, 100, 40);
        const auto hover = DrawnSkin(strip.skin, strip.rect, 1, 100, 40);
        const auto pressed = DrawnSkin(strip.skin, strip.rect, 2, 100, 40);
        EXPECT_FALSE(SamePixels(*normal, *hover)) << strip.skin;
        EXPECT_FALSE(SamePixels(*hover, *pressed)) << strip.skin;
        EXPECT_FALSE(SamePixels(*normal, *pressed)) << strip.skin;
    }
}

TEST_F(ImageButton, ADisabledAncestorDoesNotPickTheDisabledImage)
{
    const Strip& strip = kStrips[0];
    PlacedLayout layout(Layout(strip).c_str(), 100, 40);
    // The disabled bit is set on the dialog with id 1, not on the button, so hover still picks
    // image 1.
    layout.Find(1)->ModifyState(kVxStateDisabled, 0);
    layout.Find(60001)->ModifyState(kVxStateHover, 0);
    ViewCanvas canvas(100, 40, kCanvas);
    layout.Paint(canvas);
    EXPECT_TRUE(SamePixels(canvas, *DrawnSkin(strip.skin, strip.rect, 1, 100, 40)));
}

// Sub 2 would pick the pressed image; the normal state still draws image 0.
TEST_F(ImageButton, IgnoresSub)
{
    PlacedLayout layout(R"(<imgbtn pos="0,0" skin="closebtn" sub="2"/>)", 40, 20);
    ViewCanvas canvas(40, 20, kCanvas);
    layout.Paint(canvas);
    EXPECT_TRUE(SamePixels(canvas, *DrawnSkin("closebtn", {0, 0, 31, 17}, 0, 40, 20)));
}

TEST_F(ImageButton, AnArrowLooksTheSameInEveryStateButIsStillRepainted)
{
    PlacedLayout layout(R"(<imgbtn skin="greenarrow" pos="70,28"/>)", 100, 50);
    CVxWindow* arrow = layout.First();
    const RECT rect = {70, 28, 77, 41};
    EXPECT_EQ(arrow->GetRect(), rect);
    EXPECT_TRUE(arrow->NeedRedrawWhenStateChange());
    // The arrow has a single image, and image 0 must match it in every state.
    const auto expected = DrawnSkin("greenarrow", rect, 0, 100, 50);
    // Stops the check from passing when both pictures are blank.
    ASSERT_FALSE(expected->Untouched());
    for (DWORD state :
         {DWORD(0), DWORD(kVxStateHover), DWORD(kVxStatePressed), DWORD(kVxStateDisabled)}) {
        arrow->ModifyState(state, ~state);
        ViewCanvas canvas(100, 50, kCanvas);
        layout.Paint(canvas);
        EXPECT_TRUE(SamePixels(canvas, *expected)) << "state " << state;
    }
}

TEST_F(ImageButton, WithoutSkinIsRepaintedButDrawsOnlyItsBackground)
{
    PlacedLayout layout(R"(<imgbtn pos="0,0,10,10" crbg="0000FF" skin="gone"/>)", 20, 20);
    EXPECT_TRUE(layout.First()->NeedRedrawWhenStateChange());
    layout.First()->ModifyState(kVxStateHover, 0);
    ViewCanvas canvas(20, 20, kCanvas);
    layout.Paint(canvas);
    // With no skin drawn, the 10 x 10 blue background covers all 100 pixels.
    EXPECT_EQ(canvas.Count({0, 0, 10, 10}, RGB(0, 0, 255)), 100);
    EXPECT_TRUE(canvas.UntouchedOutside({0, 0, 10, 10}));
}

} // namespace
