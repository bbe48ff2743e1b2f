/*
 * Paints image-frame skins cut from the test bitmap onto test canvases and compares each pixel
 * with a model of a nine-part frame: corners at their own size, the one-pixel middle row and
 * column stretched along the edges, and the inside filled with the crbg colour. The part attribute
 * chooses which edges are painted. Further cases stack a header, body and footer, refuse wrongly
 * cased keywords, paint nothing without a bitmap, and keep extreme cuts from drawing far outside
 * the rectangle.
 */
#include "skin/core/VxSkinImgFrame.h"

#include "tests/skin/core/TestCanvas.h"
#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The test frame bitmap (IDB_TEST_FRAME) is 7 x 29, cut at left 3 and top 14
// like the main window's frame; each of its nine parts has its own colour.
constexpr COLORREF kParts[3][3] = {
    {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)},
    {RGB(100, 110, 120), RGB(130, 140, 150), RGB(160, 170, 180)},
    {RGB(190, 200, 210), RGB(220, 230, 240), RGB(250, 240, 230)},
};
constexpr COLORREF kTopLeftPixel = RGB(1, 2, 3);
constexpr COLORREF kBottomRightPixel = RGB(4, 5, 6);
constexpr COLORREF kCentre = RGB(0xDE, 0xEF, 0xFF);
constexpr COLORREF kBackground = RGB(255, 255, 255);
// The right and bottom parts are what the cuts leave: 7 = 3 + 1 + 3 across and 29 = 14 + 1 + 14
// down.
constexpr int kLeft = 3, kTop = 14, kRight = 3, kBottom = 14;

std::unique_ptr<CVxSkinBase> FrameSkin(const std::string& part)
{
    // crbg DEEFFF is kCentre, since colours are written RRGGBB.
    return SkinFromXml("<imgframe name=\"f\" src=\"" + std::to_string(IDB_TEST_FRAME) +
                       "\" top=\"14\" left=\"3\" crbg=\"DEEFFF\" " + part + "/>");
}

// What a frame painted with the given edges shows at x, y of 'rect': corners
// at their own size, the one-pixel column and row stretched, the centre colour.
COLORREF ExpectedFramePixel(const RECT& rect, UINT edges, int x, int y)
{
    const bool top = (edges & CVxSkinImgFrame::kEdgeTop) != 0;
    const bool bottom = (edges & CVxSkinImgFrame::kEdgeBottom) != 0;
    const bool left = (edges & CVxSkinImgFrame::kEdgeLeft) != 0;
    const bool right = (edges & CVxSkinImgFrame::kEdgeRight) != 0;
    // An edge that is not painted gives its strip the middle column's colours, and likewise for
    // rows.
    const int column = left && x < rect.left + kLeft       ? 0
                       : right && x >= rect.right - kRight ? 2
                                                           : 1;
    const int row = top && y < rect.top + kTop ? 0 : bottom && y >= rect.bottom - kBottom ? 2 : 1;
    // The bitmap's outermost corner pixels have their own colours, which must land exactly on the
    // rectangle's corners.
    if (column == 0 && row == 0 && x == rect.left && y == rect.top)
        return kTopLeftPixel;
    if (column == 2 && row == 2 && x == rect.right - 1 && y == rect.bottom - 1)
        return kBottomRightPixel;
    // The inside shows the crbg colour, not the bitmap's own centre part.
    return column == 1 && row == 1 ? kCentre : kParts[row][column];
}

TEST(FrameSkin, EveryPartValuePaintsItsEdgesAroundTheCentreColour)
{
    const struct
    {
        const char* part;
        UINT edges;
    } cases[] = {
        {"", 0x2F},
        {"part=\"all\"", 0x2F},
        {"part=\"top\"", 0x2B},
        {"part=\"middle\"", 0x2A},
        {"part=\"bottom\"", 0x2E},
        {"part=\"left\"", 0x0F},
        {"part=\"center\"", 0x07},
        {"part=\"right\"", 0x27},
    };
    // The canvas leaves a background border around the rectangle so any overdraw shows.
    const RECT rect{10, 5, 40, 65};
    for (const auto& c : cases) {
        const auto skin = FrameSkin(c.part);
        TestCanvas canvas(50, 80, kBackground);
        // The expected pixels do not depend on the state passed here.
        skin->Draw(canvas.DC(), rect, 0x13);
        int wrong = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const POINT point{x, y};
                const COLORREF expected = ::PtInRect(&rect, point)
                                              ? ExpectedFramePixel(rect, c.edges, x, y)
                                              : kBackground;
                // Every wrong pixel is counted, but only the first three are reported.
                if (canvas.Pixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << c.part << " at " << x << ',' << y << ": " << std::hex
                                  << canvas.Pixel(x, y) << " instead of " << expected;
            }
        }
        EXPECT_EQ(wrong, 0) << c.part;
    }
}

TEST(FrameSkin, AHeaderABodyAndAFooterLookLikeOneFrame)
{
    const auto header = FrameSkin("part=\"top\"");
    const auto body = FrameSkin("part=\"middle\"");
    const auto footer = FrameSkin("part=\"bottom\"");
    const auto whole = FrameSkin("");
    TestCanvas stacked(40, 80, kBackground);
    header->Draw(stacked.DC(), RECT{0, 0, 40, 20}, 0);
    body->Draw(stacked.DC(), RECT{0, 20, 40, 60}, 0);
    footer->Draw(stacked.DC(), RECT{0, 60, 40, 80}, 0);
    TestCanvas single(40, 80, kBackground);
    whole->Draw(single.DC(), RECT{0, 0, 40, 80}, 0);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The stretched row and column differ from the whole frame only in the
            // centre, which both fill with the centre colour.
            ASSERT_EQ(stacked.Pixel(x, y), single.Pixel(x, y)) << x << ',' << y;
        }
    }
}

TEST(FrameSkin, KeywordsAreCaseSensitiveAndRefusedOnesChangeNothing)
{
    CVxSkinImgFrame frame;
    EXPECT_EQ(frame.SetAttribute("part", "middle", true), S_OK);
    // Refused values return E_FAIL and leave the earlier "middle" in place.
    EXPECT_EQ(frame.SetAttribute("part", "Top", true), E_FAIL);
    EXPECT_EQ(frame.SetAttribute("part", "", true), E_FAIL);
    EXPECT_EQ(frame.SetAttribute("src", std::to_string(IDB_TEST_FRAME), true), S_OK);
    EXPECT_EQ(frame.SetAttribute("left", "3", true), S_OK);
    EXPECT_EQ(frame.SetAttribute("top", "14", true), S_OK);
    TestCanvas canvas(20, 40, kBackground);
    frame.Draw(canvas.DC(), RECT{0, 0, 20, 40}, 0);
    EXPECT_EQ(canvas.Pixel(10, 0), kBackground)
        << "still \"middle\": no top edge, no centre colour";
    // Without a top edge, the top-left pixel comes from the left column's middle row.
    EXPECT_EQ(canvas.Pixel(0, 0), kParts[1][0]);
}

TEST(FrameSkin, WithoutItsBitmapNothingIsPaintedNotEvenTheCentre)
{
    // This skin has no bitmap, so it paints nothing, not even crbg, and reports a size of 0 x 0.
    const auto skin = SkinFromXml("<imgframe src=\"105\" top=\"2\" left=\"2\" crbg=\"F0F4FA\"/>");
    TestCanvas canvas(20, 20, kBackground);
    skin->Draw(canvas.DC(), RECT{0, 0, 20, 20}, 0);
    EXPECT_TRUE(canvas.Untouched());
    EXPECT_EQ(skin->GetSkinSize().cx, 0);
    EXPECT_EQ(skin->GetSkinSize().cy, 0);
}

TEST(FrameSkin, AbsurdCutsAndOddRectanglesStayNearTheRectangle)
{
    // The cuts include the int limits, cuts as large as the whole bitmap, out-of-range and
    // negative cuts, and an enormous subwidth.
    const char* const cuts[] = {
        "left=\"-2147483648\" top=\"2147483647\"",
        "left=\"7\" top=\"29\"",
        "left=\"100000\" top=\"-5\"",
        "left=\"3\" top=\"14\" subwidth=\"2147483647\"",
    };
    for (const char* cut : cuts) {
        const auto skin = SkinFromXml("<imgframe src=\"" + std::to_string(IDB_TEST_FRAME) +
                                      "\" crbg=\"DEEFFF\" " + cut + "/>");
        // The rectangles are ordinary, tiny, empty and inverted.
        for (const RECT& rect : {RECT{30, 40, 60, 100}, RECT{30, 40, 32, 41}, RECT{30, 40, 30, 40},
                                 RECT{60, 100, 30, 40}}) {
            TestCanvas canvas(100, 160, kBackground);
            skin->Draw(canvas.DC(), rect, 0);
            // Corners keep their own size, so a small rectangle may be overdrawn
            // by at most the bitmap's size.
            const RECT reach{
                std::min(rect.left, rect.right) - 7, std::min(rect.top, rect.bottom) - 29,
                std::max(rect.left, rect.right) + 7, std::max(rect.top, rect.bottom) + 29};
            EXPECT_TRUE(canvas.UntouchedOutside(reach)) << cut;
        }
    }
}

} // namespace
