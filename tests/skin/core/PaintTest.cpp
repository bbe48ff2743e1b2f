/*
 * Paints loaded element trees into an off-screen 32-bit picture and checks the resulting pixels.
 * Canvas mimics the host's back buffer: a top-down DIB section selected into a memory device
 * context with the pool's first font, transparent background mode and a white fill. Tests call
 * RedrawRegion with or without a clipping region and count colours. They check background order,
 * region culling, state-dependent backgrounds and skins, and text colours; they also check that
 * drawing leaves the element's text alone and restores the context's settings.
 */
#include "skin/core/GdiHandles.h"
#include "skin/core/VxFontPool.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A white 32-bit picture in a memory device context, prepared as the host
// view prepares its back buffer, whose pixels the test reads back.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row y starts at y * width in m_bits, as At
        // assumes.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const DWORD*>(bits);
        // The selections are held in optionals so they are made only after the bitmap exists.
        m_selectedBitmap.emplace(m_dc, m_bitmap.get());
        m_selectedFont.emplace(m_dc, VxFontPool::Instance().GetFont(0));
        ::SetBkMode(m_dc, TRANSPARENT);
        Fill(kWhite);
    }

    HDC DC() const { return m_dc; }

    void Fill(COLORREF color)
    {
        const GdiObject<HBRUSH> brush(::CreateSolidBrush(color));
        const RECT all = {0, 0, m_width, m_height};
        ::FillRect(m_dc, &all, brush.get());
    }

    // GDI may batch drawing calls, so the pixels are flushed before the bits are read.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD pixel = m_bits[y * m_width + x];
        // Each 32-bit pixel holds blue in its low byte with green and red above, so the channels
        // are reordered into a COLORREF.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    int Count(const RECT& area, COLORREF color) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == color;
        return count;
    }

    int CountAll(COLORREF color) const { return Count({0, 0, m_width, m_height}, color); }

private:
    int m_width;
    int m_height;
    // Members are destroyed in reverse order: the font and bitmap selections are undone first,
    // then the bitmap is deleted, then the device context.
    MemoryDC m_dc;
    GdiObject<HBITMAP> m_bitmap;
    const DWORD* m_bits = nullptr;
    std::optional<SelectedObject> m_selectedBitmap;
    std::optional<SelectedObject> m_selectedFont;
};

using Paint = LayoutTest;

TEST_F(Paint, BackgroundsByColourInDocumentOrder)
{
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0" crbg="FF0000">
        <dlg pos="10,10,30,30" crbg="00FF00"/>
        <dlg pos="50,10,70,30"/>
        <dlg pos="20,20,40,40" crbg="0000FF"/>
        <dlg pos="60,60,80,80" crbg="FFFF00" show="0"/>
        <dlg pos="0,-46,-0,-47" crbg="0000FF"/>
      </dlg>)");
    Place(*dialog, 0, 0, 100, 100);
    Canvas canvas(100, 100);
    EXPECT_TRUE(dialog->RedrawRegion(canvas.DC(), nullptr));

    EXPECT_EQ(canvas.At(5, 5), kRed);
    EXPECT_EQ(canvas.At(15, 15), kGreen);
    EXPECT_EQ(canvas.At(60, 15), kRed);
    // The later sibling paints over the earlier one.
    EXPECT_EQ(canvas.At(25, 25), kBlue);
    // The 20 x 20 green square loses the 10 x 10 corner covered by the later blue square, leaving
    // 300 green pixels.
    EXPECT_EQ(canvas.Count({10, 10, 30, 30}, kGreen), 20 * 20 - 10 * 10);
    // Hidden children and inverted rectangles paint nothing.
    EXPECT_EQ(canvas.CountAll(kYellow), 0);
    // The band of rows 50 to 60, where the inverted child would sit, stays the container's red.
    EXPECT_EQ(canvas.Count({0, 50, 100, 60}, kRed), 100 * 10);
}

TEST_F(Paint, OnlyElementsThatMeetTheRegionAreDrawn)
{
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0" crbg="FF0000">
        <dlg id="1" pos="10,10,30,30" crbg="00FF00"/>
        <dlg id="2" pos="60,10,80,30" crbg="0000FF"/>
      </dlg>)");
    Place(*dialog, 0, 0, 100, 100);
    Canvas canvas(100, 100);
    // The region covers only the right half of the top rows; RedrawRegion returns false for an
    // element that does not meet it and true when it draws.
    const GdiObject<HRGN> region(::CreateRectRgn(50, 0, 100, 50));

    // The first child lies outside the region: it draws nothing, even where the
    // container's background (not clipped here) covers its place.
    EXPECT_FALSE(dialog->FindChildByCmdID(1)->RedrawRegion(canvas.DC(), region.get()));
    EXPECT_EQ(canvas.CountAll(kWhite), 100 * 100);
    // The container meets the region and paints its red background everywhere, but child 1 is
    // skipped, so (15, 15) stays red.
    EXPECT_TRUE(dialog->RedrawRegion(canvas.DC(), region.get()));
    EXPECT_EQ(canvas.At(15, 15), kRed);
    EXPECT_EQ(canvas.At(65, 15), kBlue);

    // A container outside the region draws neither itself nor its children.
    canvas.Fill(kWhite);
    const GdiObject<HRGN> elsewhere(::CreateRectRgn(200, 200, 300, 300));
    EXPECT_FALSE(dialog->RedrawRegion(canvas.DC(), elsewhere.get()));
    EXPECT_EQ(canvas.CountAll(kWhite), 100 * 100);
}

TEST_F(Paint, HoverBackground)
{
    const auto element =
        LoadElement<CTestElement>(R"(<x class="hoverbg" width="20" height="10"/>)");
    Canvas canvas(40, 20);
    element->RedrawRegion(canvas.DC(), nullptr);
    // The element is 20 x 10, so 200 pixels; hover switches its background colour, and pixels
    // beyond the element stay white.
    EXPECT_EQ(canvas.Count({0, 0, 20, 10}, kBlue), 200);
    element->ModifyState(kVxStateHover, 0);
    element->RedrawRegion(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.Count({0, 0, 20, 10}, kYellow), 200);
    EXPECT_EQ(canvas.Count({20, 0, 40, 20}, kWhite), 400);
}

TEST_F(Paint, SkinBackgroundDrawsWithTheElementState)
{
    const auto element =
        LoadElement<CTestElement>(R"(<x class="skinned" width="20" height="10"/>)");
    Canvas canvas(40, 20);
    element->RedrawRegion(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(5, 5), kGreen);
    EXPECT_EQ(canvas.At(20, 5), kWhite);

    element->ModifyState(kVxStateHover, 0);
    element->RedrawRegion(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.At(5, 5), kYellow);
    // States accumulate: hover stays set, and pressed on top of it picks yet another image of the
    // skin.
    element->ModifyState(kVxStatePressed, 0);
    element->RedrawRegion(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 0, 255));
}

TEST_F(Paint, MissingSkinDrawsNoBackground)
{
    const auto element =
        LoadElement<CTestElement>(R"(<x class="missingskin" width="20" height="10"/>)");
    Canvas canvas(20, 10);
    // A skin that cannot be found is not an error: the call succeeds and the canvas stays white.
    EXPECT_TRUE(element->RedrawRegion(canvas.DC(), nullptr));
    EXPECT_EQ(canvas.CountAll(kWhite), 200);
}

TEST_F(Paint, AnEllipsisNeverWritesIntoTheElementsText)
{
    // DT_MODIFYSTRING in a table's text format would have DrawText write the
    // shortened text (and, on Windows, up to four characters past its end)
    // into the element's own string.
    const std::wstring text = L"A rather long text that is cut short";
    for (const char* textmode : {"18020", "14020", "1C020", "10020"}) {
        const std::string xml = std::string(R"(<x pos="0,0,50,20" textmode=")") + textmode +
                                R"(">A rather long text that is cut short</x>)";
        const auto element = LoadElement<CTestElement>(xml.c_str());
        Place(*element, 0, 0, 100, 30);
        Canvas canvas(100, 30);
        element->RedrawRegion(canvas.DC(), nullptr);
        EXPECT_EQ(element->GetInnerText(), text) << textmode;
        // Some pixel must turn non-white, which shows the text was drawn while the stored string
        // stayed whole.
        EXPECT_LT(canvas.CountAll(kWhite), 100 * 30) << textmode;
    }
}

// Draws an element's text in a white canvas and counts the pixels of each colour.
class TextColour : public Paint
{
protected:
    void Draw(CVxWindow& element)
    {
        // Refilling first makes each count reflect only the latest draw.
        canvas.Fill(kWhite);
        element.RedrawRegion(canvas.DC(), nullptr);
    }

    Canvas canvas{120, 30};
};

TEST_F(TextColour, FollowsTheStateAndTheAncestors)
{
    const COLORREF link = RGB(0x30, 0x64, 0xA5);
    const auto element = LoadElement<CTestElement>(R"(<x class="linktext">MMMM WWWW</x>)");
    Draw(*element);
    EXPECT_GT(canvas.CountAll(link), 0);
    EXPECT_EQ(canvas.CountAll(kRed), 0);

    element->ModifyState(kVxStateHover, 0);
    Draw(*element);
    EXPECT_GT(canvas.CountAll(kRed), 0);
    EXPECT_EQ(canvas.CountAll(link), 0);

    // A disabled ancestor gives the disabled colour, hover or not.
    const COLORREF grey = RGB(0xCC, 0xCC, 0xCC);
    const auto parent = LoadElement(R"(<dlg/>)");
    // Linking the parent by handle lets the element see its ancestor's disabled state.
    element->SetParentHandle(parent->GetHandle());
    parent->ModifyState(kVxStateDisabled, 0);
    Draw(*element);
    EXPECT_GT(canvas.CountAll(grey), 0);
    EXPECT_EQ(canvas.CountAll(kRed), 0);
    EXPECT_EQ(canvas.CountAll(link), 0);
}

TEST_F(TextColour, PaintingLeavesTheDeviceContextAsItWas)
{
    const auto element = LoadElement<CTestElement>(R"(<x class="linktext" crbg="00FF00">M</x>)");
    const HDC dc = canvas.DC();
    ::SetTextColor(dc, kBlue);
    ::SetBkColor(dc, kYellow);
    // The text colour, background colour and font are recorded before drawing so each can be
    // checked afterwards.
    const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
    Draw(*element);
    EXPECT_EQ(::GetTextColor(dc), kBlue);
    EXPECT_EQ(::GetBkColor(dc), kYellow);
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);

    // An element without colours of its own draws with the context's.
    const auto plain = LoadElement<CTestElement>(R"(<x>MMMM WWWW</x>)");
    Draw(*plain);
    // The plain element's text comes out in the blue set on the context above.
    EXPECT_GT(canvas.CountAll(kBlue), 0);
}

} // namespace
