/*
 * Checks that the button and gradation colour skins, built from XML by SkinFromXml, paint the
 * expected colours inside the given rectangle and nothing outside it. Each case draws on a fresh
 * TestCanvas filled with a known background and reads single pixels back. Gradients are compared
 * by colour distance, not by exact value, to allow for rounding.
 */
#include "skin/core/VxSkinBase.h"

#include "tests/skin/core/TestCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An odd colour that none of the skins below paints, so any pixel still showing it was not drawn.
constexpr COLORREF kBackground = RGB(1, 99, 7);

// The program's "normalbtn" skin.
constexpr char kNormalButton[] =
    "<button name=\"normalbtn\" border=\"7D9EBC\" bg=\"FBFCFD\" bgup=\"FEFEFE\" bgdown=\"C6E2FD\" "
    "bguphover=\"FEFEFE\" bgdownhover=\"DBEDFE\" bguppush=\"C6E2FD\" bgdownpush=\"FEFEFE\"/>";

TEST(ButtonSkin, EachStatePaintsItsGradientInsideTheInsetAndTheOutline)
{
    // Expected colours are COLORREF values, with blue in the high byte, so the XML's "C6E2FD"
    // appears as 0xFDE2C6. The rows show that bit 0x01 changes only the bottom colour (to
    // bgdownhover), that bit 0x02 swaps in the push pair, and that 0x03 looks like 0x02. The bare
    // "<button/>" rows are the built-in defaults.
    const struct
    {
        const char* element;
        int state;
        COLORREF top;
        COLORREF bottom;
        COLORREF bg;
        COLORREF border;
    } cases[] = {
        {kNormalButton, 0x00, 0xFEFEFE, 0xFDE2C6, 0xFDFCFB, 0xBC9E7D},
        {kNormalButton, 0x01, 0xFEFEFE, 0xFEEDDB, 0xFDFCFB, 0xBC9E7D},
        {kNormalButton, 0x02, 0xFDE2C6, 0xFEFEFE, 0xFDFCFB, 0xBC9E7D},
        {kNormalButton, 0x03, 0xFDE2C6, 0xFEFEFE, 0xFDFCFB, 0xBC9E7D},
        {"<button/>", 0x00, 0xEEEEEE, 0xD6D6D6, 0xEEEEEE, 0x707070},
        {"<button/>", 0x01, 0xEEEEEE, 0xE0E0E0, 0xEEEEEE, 0x707070},
        {"<button/>", 0x02, 0xCECECE, 0xC0C0C0, 0xEEEEEE, 0x707070},
    };
    const RECT rect{5, 4, 65, 28};
    for (const auto& c : cases) {
        const auto skin = SkinFromXml(c.element);
        TestCanvas canvas(70, 32, kBackground);
        skin->Draw(canvas.DC(), rect, c.state);
        const std::string what =
            std::string(c.element).substr(0, 30) + " state " + std::to_string(c.state);
        // The outline is the rectangle's outermost pixels: four corners plus one point on the top
        // edge and one on the left edge.
        for (const POINT& corner :
             {POINT{5, 4}, POINT{64, 4}, POINT{5, 27}, POINT{64, 27}, POINT{30, 4}, POINT{5, 15}})
            EXPECT_EQ(canvas.Pixel(corner.x, corner.y), c.border) << what;
        // A one-pixel ring of bg lies inside the outline, so the gradient inset is the rectangle
        // shrunk by two on every side: columns 7 to 62 and rows 6 to 25.
        EXPECT_EQ(canvas.Pixel(6, 5), c.bg) << what << ": the ring between outline and inset";
        EXPECT_EQ(canvas.Pixel(63, 26), c.bg) << what;
        // The inset runs from row 6 to row 25: top row the top colour, bottom row
        // one step short of the bottom colour.
        EXPECT_LE(ColorDistance(canvas.Pixel(30, 6), c.top), 1) << what;
        EXPECT_LE(ColorDistance(canvas.Pixel(7, 6), c.top), 1) << what;
        EXPECT_LE(ColorDistance(canvas.Pixel(30, 25), c.bottom), 4) << what;
        EXPECT_LE(ColorDistance(canvas.Pixel(62, 25), c.bottom), 4) << what;
        EXPECT_TRUE(canvas.UntouchedOutside(rect)) << what;
    }
}

// With bit 0x10 set, even together with hover and push (0x13), the whole interior inside the
// outline is flat bg with no gradient.
TEST(ButtonSkin, DisabledPaintsOnlyTheBackgroundAndTheOutline)
{
    const auto skin = SkinFromXml(kNormalButton);
    for (int state : {0x10, 0x13}) {
        TestCanvas canvas(70, 32, kBackground);
        skin->Draw(canvas.DC(), RECT{5, 4, 65, 28}, state);
        for (int y = 5; y < 27; ++y) {
            for (int x = 6; x < 64; ++x)
                ASSERT_EQ(canvas.Pixel(x, y), RGB(0xFB, 0xFC, 0xFD)) << x << ',' << y;
        }
        EXPECT_EQ(canvas.Pixel(5, 4), RGB(0x7D, 0x9E, 0xBC));
        EXPECT_EQ(canvas.Pixel(64, 27), RGB(0x7D, 0x9E, 0xBC));
    }
    EXPECT_TRUE(skin->IgnoreState());
    EXPECT_EQ(skin->GetSkinSize().cx, 0);
}

// With size 10 the band covers rows 5 to 14 of the rectangle, with red falling strictly from one
// row to the next. Every row below the band is the plain "to" colour.
TEST(GradationSkin, ASizedBandRunsFromFromToToAndTheRestIsTo)
{
    const auto skin =
        SkinFromXml("<gradation from=\"FF0000\" to=\"0000FF\" direction=\"vert\" size=\"10\"/>");
    TestCanvas canvas(30, 40, kBackground);
    const RECT rect{5, 5, 25, 35};
    skin->Draw(canvas.DC(), rect, 0);
    EXPECT_EQ(canvas.Pixel(10, 5), RGB(0xFF, 0, 0));
    for (int y = 6; y < 15; ++y) {
        EXPECT_LT(GetRValue(canvas.Pixel(10, y)), GetRValue(canvas.Pixel(10, y - 1))) << y;
        EXPECT_EQ(canvas.Pixel(10, y), canvas.Pixel(24, y)) << "each row is one colour";
    }
    for (int y = 15; y < 35; ++y)
        EXPECT_EQ(canvas.Pixel(5, y), RGB(0, 0, 0xFF)) << y;
    EXPECT_TRUE(canvas.UntouchedOutside(rect));
}

// The band is 40 long but the rectangle is only 20 wide, so column 24 sits about halfway along the
// band. Its green lies near half of 0xFF, between 0x60 and 0xA0.
TEST(GradationSkin, HorizontalBandsRunLeftToRightAndLongBandsAreClipped)
{
    const auto skin =
        SkinFromXml("<gradation from=\"00FF00\" to=\"000000\" direction=\"horz\" size=\"40\"/>");
    TestCanvas canvas(40, 20, kBackground);
    const RECT rect{5, 5, 25, 15};
    skin->Draw(canvas.DC(), rect, 0);
    EXPECT_EQ(canvas.Pixel(5, 10), RGB(0, 0xFF, 0));
    EXPECT_GT(GetGValue(canvas.Pixel(24, 10)), 0x60) << "the band is 40 long, half of it shows";
    EXPECT_LT(GetGValue(canvas.Pixel(24, 10)), 0xA0);
    EXPECT_EQ(canvas.Pixel(10, 5), canvas.Pixel(10, 14)) << "each column is one colour";
    EXPECT_TRUE(canvas.UntouchedOutside(rect)) << "drawing is clipped to the rectangle";
}

// With no size the band spans the rectangle's 64 rows. Row 32 is near mid-grey and the last row is
// within 5 of black, one step short of it.
TEST(GradationSkin, WithoutSizeTheBandIsTheWholeRectangle)
{
    const auto skin = SkinFromXml("<gradation from=\"FFFFFF\" to=\"000000\" direction=\"vert\"/>");
    TestCanvas canvas(20, 70, kBackground);
    skin->Draw(canvas.DC(), RECT{0, 0, 20, 64}, 0);
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_LE(ColorDistance(canvas.Pixel(3, 32), RGB(0x80, 0x80, 0x80)), 4);
    EXPECT_LE(ColorDistance(canvas.Pixel(3, 63), RGB(0, 0, 0)), 5);
    EXPECT_TRUE(canvas.UntouchedOutside(RECT{0, 0, 20, 64}));
}

// Each skin is drawn at the extreme int sizes, with no attributes, and on 20 x 20, 1 x 1, 3 x 3,
// empty and inverted rectangles. In every case it must stay inside the rectangle.
TEST(ColourSkins, AbsurdSizesAndEmptyRectanglesStayInsideTheRectangle)
{
    const char* const elements[] = {
        "<gradation from=\"FF0000\" to=\"0000FF\" direction=\"vert\" size=\"2147483647\"/>",
        "<gradation from=\"FF0000\" to=\"0000FF\" size=\"-2147483648\"/>",
        "<gradation/>",
        kNormalButton,
    };
    for (const char* element : elements) {
        const auto skin = SkinFromXml(element);
        for (const RECT& rect : {RECT{10, 10, 30, 30}, RECT{10, 10, 11, 11}, RECT{10, 10, 10, 10},
                                 RECT{30, 30, 10, 10}, RECT{10, 10, 13, 13}}) {
            TestCanvas canvas(40, 40, kBackground);
            skin->Draw(canvas.DC(), rect, 0x03);
            RECT normal = rect;
            // An inverted rectangle is put in order first, so the check compares against the
            // region it spans.
            if (normal.left > normal.right)
                std::swap(normal.left, normal.right);
            if (normal.top > normal.bottom)
                std::swap(normal.top, normal.bottom);
            EXPECT_TRUE(canvas.UntouchedOutside(normal)) << element;
        }
    }
}

} // namespace
