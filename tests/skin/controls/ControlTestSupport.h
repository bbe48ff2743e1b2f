#pragma once

#include "skin/controls/VxControls.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/VxDialog.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"
#include "tests/skin/core/TestCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The program's skin and style tables.
constexpr WORD kProgramSkinTable = 100;
constexpr WORD kProgramStyleTable = 101;

// Tests of the controls start from the program's own skin and style tables,
// with the controls known to the element factory.
class ProgramSkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VxRegisterControls();
        ASSERT_TRUE(VxSkinPool::Instance().LoadTable(kProgramSkinTable));
        ASSERT_TRUE(VxStylePool::Instance().LoadTable(kProgramStyleTable));
    }
};

// How many pixels of 'area' (within the canvas) have exactly this colour.
inline int CountColour(const TestCanvas& canvas, const RECT& area, COLORREF color)
{
    const RECT all = {0, 0, canvas.Width(), canvas.Height()};
    RECT inside = {};
    ::IntersectRect(&inside, &area, &all);
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            count += canvas.Pixel(x, y) == color;
    return count;
}

// Text is drawn anti-aliased (the CJK font linked in the test prefix stands in
// for Tahoma and has no bitmaps at small sizes), so its pixels are blends of
// the text colour and what lies beneath. A pixel counts as the text's ink when
// no channel lies farther than this from the text colour.
constexpr int kTextInkTolerance = 96;
// The same for grey text on a light face, which lies nearer to its colour.
constexpr int kGreyInkTolerance = 40;

// How many pixels of 'area' (within the canvas) lie within 'tolerance' of the colour.
inline int CountNear(const TestCanvas& canvas, const RECT& area, COLORREF color,
                     int tolerance = kTextInkTolerance)
{
    const RECT all = {0, 0, canvas.Width(), canvas.Height()};
    RECT inside = {};
    ::IntersectRect(&inside, &area, &all);
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            count += ColorDistance(canvas.Pixel(x, y), color) <= tolerance;
    return count;
}

// Every pixel of 'area' is the same in both canvases.
inline testing::AssertionResult SamePixelsIn(const TestCanvas& a, const TestCanvas& b,
                                             const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at " << x << ',' << y;
    return testing::AssertionSuccess();
}

// The smallest rectangle holding every pixel in which two canvases of the
// same size differ (empty when none does).
inline RECT DifferenceBounds(const TestCanvas& a, const TestCanvas& b)
{
    RECT bounds = {};
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) == b.Pixel(x, y))
                continue;
            const RECT pixel = {x, y, x + 1, y + 1};
            ::UnionRect(&bounds, &bounds, &pixel);
        }
    }
    return bounds;
}

// A canvas prepared as the host view prepares its back buffer: the engine's
// base font and transparent text background.
class ViewCanvas : public TestCanvas
{
public:
    ViewCanvas(int width, int height, COLORREF background) : TestCanvas(width, height, background)
    {
        m_font.emplace(DC(), VxFontPool::Instance().GetFont(0));
        ::SetBkMode(DC(), TRANSPARENT);
    }

    int Count(const RECT& area, COLORREF color) const { return CountColour(*this, area, color); }
    int CountAll(COLORREF color) const { return Count({0, 0, Width(), Height()}, color); }
    // Pixels of text drawn in the colour (see kTextInkTolerance).
    int Ink(const RECT& area, COLORREF textColor, int tolerance = kTextInkTolerance) const
    {
        return CountNear(*this, area, textColor, tolerance);
    }
    int InkAll(COLORREF textColor) const { return Ink({0, 0, Width(), Height()}, textColor); }
    RECT DifferenceBounds(const TestCanvas& other) const
    {
        return ::DifferenceBounds(*this, other);
    }

private:
    std::optional<SelectedObject> m_font;
};

// True when 'inner' lies within 'outer' (an empty 'inner' lies everywhere).
inline bool Contains(const RECT& outer, const RECT& inner)
{
    return ::IsRectEmpty(&inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                     inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// A layout fragment loaded into a dialog container and placed at (0, 0) in an
// area of the given size, as a body panel would place it.
class PlacedLayout
{
public:
    PlacedLayout(const char* children, int width, int height)
    {
        const std::string xml = std::string("<dlg pos=\"0,0,-0,-0\">") + children + "</dlg>";
        m_dialog = LoadElement(xml.c_str());
        Place(*m_dialog, 0, 0, width, height);
    }

    CVxDialog& Dialog() { return *m_dialog; }
    // The first child, or the child with a command id.
    CVxWindow* First() const
    {
        return m_dialog->GetChildCount() > 0 ? m_dialog->GetChild(0) : nullptr;
    }
    CVxWindow* Find(int id) const { return m_dialog->FindChildByCmdID(id); }

    void Paint(TestCanvas& canvas) { m_dialog->RedrawRegion(canvas.DC(), nullptr); }

private:
    std::unique_ptr<CVxDialog> m_dialog;
};
