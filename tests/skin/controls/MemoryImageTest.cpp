// The memory image: the owner's picture squeezed into the element, nothing
// but the background without one, and no address taken from a layout.
#include "skin/controls/VxMemoryImage.h"
#include "skin/core/VxPngPool.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Background of every canvas here; a pixel still of this colour was not painted.
constexpr COLORREF kCanvas = RGB(1, 99, 7);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// Used only as the text colour, so any magenta pixel would mean the text was drawn.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Matches pos="10,10,110,60": 100 wide and 50 high.
constexpr RECT kElement = {10, 10, 110, 60};

namespace gdip = Gdiplus::DllExports;

// A GDI+ image of the flat API, disposed of when the owner goes.
struct ImageDisposer
{
    // The unique_ptr calls this only for a pointer that is not null.
    void operator()(Gdiplus::GpImage* image) const { gdip::GdipDisposeImage(image); }
};
using PictureOwner = std::unique_ptr<Gdiplus::GpImage, ImageDisposer>;

// A 200 x 200 picture in four coloured quarters: red, green above; blue,
// yellow below. Null when GDI+ cannot make it.
PictureOwner QuarteredPicture()
{
    // A stride of 0 and no scan0 buffer make GDI+ allocate the pixels itself.
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gdip::GdipCreateBitmapFromScan0(200, 200, 0, PixelFormat32bppARGB, nullptr, &bitmap) !=
        Gdiplus::Ok)
        return nullptr;
    // Owned before the graphics context is requested, so an early return below still disposes of
    // the bitmap.
    PictureOwner picture(bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gdip::GdipGetImageGraphicsContext(picture.get(), &graphics) != Gdiplus::Ok)
        return nullptr;
    const struct
    {
        int x, y;
        COLORREF color;
    } quarters[] = {{0, 0, kRed}, {100, 0, kGreen}, {0, 100, kBlue}, {100, 100, kYellow}};
    for (const auto& quarter : quarters) {
        // Full alpha with red, green and blue in bytes 2, 1 and 0; kYellow gives 0xFFFFFF00.
        const Gdiplus::ARGB argb = 0xFF000000 | (GetRValue(quarter.color) << 16) |
                                   (GetGValue(quarter.color) << 8) | GetBValue(quarter.color);
        Gdiplus::GpSolidFill* brush = nullptr;
        gdip::GdipCreateSolidFill(argb, &brush);
        gdip::GdipFillRectangleI(graphics, brush, quarter.x, quarter.y, 100, 100);
        gdip::GdipDeleteBrush(brush);
    }
    // The context is released before the picture is handed out.
    gdip::GdipDeleteGraphics(graphics);
    return picture;
}

std::string AddressOf(const void* object)
{
    // Decimal digits of the pointer, the text form that "mempointer" accepts.
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

class MemoryImage : public testing::Test
{
protected:
    void SetUp() override
    {
        // The engine starts GDI+ for the process with its image pool.
        VxPngPool::Instance();
        VxRegisterControls();
        // An empty style table, so only the layouts' own colours apply.
        ASSERT_TRUE(VxStylePool::Instance().LoadTableText("<style/>"));
        m_picture = QuarteredPicture();
        ASSERT_NE(m_picture, nullptr);
    }

    // A fixture member outlives each test's local layout, so the element never points at a picture
    // that is already disposed.
    PictureOwner m_picture;
};

TEST_F(MemoryImage, SqueezesTheWholePictureIntoItsRectangle)
{
    PlacedLayout layout(
        R"(<memimage pos="10,10,110,60" crbg="000000" crtext="FF00FF">MMMM</memimage>)", 200, 100);
    auto& element = *static_cast<CVxMemoryImage*>(layout.First());
    ASSERT_EQ(element.GetRect(), kElement);
    // A false third argument lets the text set the picture; with true, as in the last test, the
    // same text is refused with E_FAIL.
    EXPECT_EQ(element.SetAttribute("mempointer", AddressOf(m_picture.get()), false), S_OK);
    EXPECT_EQ(element.GetImage(), m_picture.get());

    ViewCanvas canvas(200, 100, kCanvas);
    layout.Paint(canvas);
    // 200 x 200 squeezed into 100 x 50 halves the width and quarters the height, so the red
    // quarter fills 10..60 x 10..35 with its centre at 35,22.
    EXPECT_EQ(canvas.Pixel(35, 22), kRed);
    EXPECT_EQ(canvas.Pixel(85, 22), kGreen);
    EXPECT_EQ(canvas.Pixel(35, 47), kBlue);
    EXPECT_EQ(canvas.Pixel(85, 47), kYellow);
    // Each quarter takes a quarter of the rectangle, give or take the
    // blended seams.
    for (const RECT& quarter : {RECT{10, 10, 60, 35}, RECT{60, 10, 110, 35}, RECT{10, 35, 60, 60},
                                RECT{60, 35, 110, 60}}) {
        // The colour is sampled 10 pixels in and 5 pixels down, away from the seams.
        const COLORREF color = canvas.Pixel(quarter.left + 10, quarter.top + 5);
        // At least 48 x 23 of the quarter's 50 x 25 pixels, leaving up to two columns and two rows
        // for blending.
        EXPECT_GE(canvas.Count(quarter, color), 48 * 23) << quarter.left << ',' << quarter.top;
    }
    EXPECT_EQ(canvas.CountAll(kMagenta), 0) << "the text is not drawn";
    EXPECT_TRUE(canvas.UntouchedOutside(kElement));
}

TEST_F(MemoryImage, WithoutAPictureDrawsOnlyItsBackground)
{
    PlacedLayout layout(
        R"(<memimage pos="10,10,110,60" crbg="00FF00" crtext="FF00FF">MMMM</memimage>)", 200, 100);
    auto& element = *static_cast<CVxMemoryImage*>(layout.First());
    // Never given one, then given one and cleared again before it goes.
    for (int pass = 0; pass < 2; ++pass) {
        ViewCanvas canvas(200, 100, kCanvas);
        layout.Paint(canvas);
        // The green background covers all 100 x 50 pixels.
        EXPECT_EQ(canvas.Count(kElement, kGreen), 100 * 50) << pass;
        EXPECT_TRUE(canvas.UntouchedOutside(kElement)) << pass;
        element.SetAttribute("mempointer", AddressOf(m_picture.get()), false);
        EXPECT_EQ(element.SetAttribute("mempointer", "0", false), S_OK);
        EXPECT_EQ(element.GetImage(), nullptr);
    }
}

TEST_F(MemoryImage, TakesNoAddressFromALayoutOrFromBadText)
{
    // The layout's address is ignored, so the element starts without a picture.
    PlacedLayout layout(R"(<memimage pos="0,0,20,20" mempointer="305419896"/>)", 40, 40);
    auto& element = *static_cast<CVxMemoryImage*>(layout.First());
    EXPECT_EQ(element.GetImage(), nullptr);
    EXPECT_EQ(element.SetAttribute("mempointer", AddressOf(m_picture.get()), true), E_FAIL);
    EXPECT_EQ(element.GetImage(), nullptr);

    // Each text follows a valid address, so the null result shows that bad text clears the
    // picture; the call still returns S_OK.
    for (const char* text : {"", "x12", " 12", "-12", "99999999999999999999999"}) {
        element.SetAttribute("mempointer", AddressOf(m_picture.get()), false);
        EXPECT_EQ(element.SetAttribute("mempointer", text, false), S_OK) << text;
        EXPECT_EQ(element.GetImage(), nullptr) << text;
    }
    ViewCanvas canvas(40, 40, kCanvas);
    layout.Paint(canvas);
    // With no picture and no crbg, the element paints nothing at all.
    EXPECT_TRUE(canvas.Untouched());
}

} // namespace
