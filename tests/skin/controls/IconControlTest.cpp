// The icon control: which icon it loads, at which size, how it draws it, and
// what it owns.
#include "skin/controls/VxIconWnd.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Background of every canvas here, both painted and reference, so a reference canvas differs from
// a painted one only where the icon's pixels differ.
constexpr COLORREF kCanvas = RGB(1, 99, 7);
// The icon resource that the layouts name as src="101"; ProgramIcon loads it again to build the
// reference drawing.
constexpr WORD kLayoutIcon = 101;

// An icon and its owner's duty to destroy it.
class OwnedIcon
{
public:
    // Takes over the handle; a null handle, as a failed load gives, is kept and never destroyed.
    explicit OwnedIcon(HICON icon) : m_icon(icon) {}
    ~OwnedIcon()
    {
        if (m_icon != nullptr)
            ::DestroyIcon(m_icon);
    }
    // Copying is deleted so that no two owners destroy the same handle; with no move declared
    // either, ProgramIcon's by-value return relies on the language's mandatory elision of the
    // returned temporary.
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;

    HICON get() const { return m_icon; }

private:
    HICON m_icon;
};

// Loads the resource from the test executable at size by size pixels; an icon from LoadImageW
// without LR_SHARED is the caller's to destroy, which OwnedIcon does.
OwnedIcon ProgramIcon(WORD id, int size)
{
    return OwnedIcon(static_cast<HICON>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
}

// The width of the icon's colour bitmap, 0 for no icon.
int IconWidth(HICON icon)
{
    // GetIconInfo hands back new bitmaps that the caller must delete, hence the two DeleteObject
    // calls even though only the size is read.
    ICONINFO info = {};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return 0;
    // A monochrome icon has no colour bitmap; its mask holds both halves stacked, so its width is
    // still the icon's width.
    BITMAP bitmap = {};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// A canvas with an icon drawn into a rectangle the way the control draws it.
std::unique_ptr<ViewCanvas> DrawnIcon(HICON icon, const RECT& rect, int width, int height)
{
    // The reference: DrawIconEx stretches the icon to the rectangle's width and height, as the
    // control is expected to.
    auto canvas = std::make_unique<ViewCanvas>(width, height, kCanvas);
    ::DrawIconEx(canvas->DC(), rect.left, rect.top, icon, rect.right - rect.left,
                 rect.bottom - rect.top, 0, nullptr, DI_NORMAL);
    return canvas;
}

// Walks the first canvas's size, so the expected canvas must be at least as large; every caller
// passes two canvases of equal size.
testing::AssertionResult SamePixels(const TestCanvas& canvas, const TestCanvas& expected)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != expected.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at " << x << ',' << y;
    return testing::AssertionSuccess();
}

// Each layout in these tests holds a single icon element, so the first child is the control.
CVxIconWnd* IconOf(PlacedLayout& layout)
{
    return static_cast<CVxIconWnd*>(layout.First());
}

using Icon = ProgramSkinTest;

// With only a position, the control sizes itself 16 by 16: from 5,5 the rectangle ends at 21,21.
TEST_F(Icon, TheLayoutsWindowIconIsSixteenPixelsAtItsPosition)
{
    PlacedLayout layout(R"(<icon src="101" pos="5,5"/>)", 40, 30);
    CVxIconWnd* icon = IconOf(layout);
    const RECT rect = {5, 5, 21, 21};
    EXPECT_EQ(icon->GetRect(), rect);
    EXPECT_EQ(IconWidth(icon->GetIcon()), 16) << "loaded at its size";

    ViewCanvas canvas(40, 30, kCanvas);
    layout.Paint(canvas);
    const OwnedIcon reference = ProgramIcon(kLayoutIcon, 16);
    EXPECT_TRUE(SamePixels(canvas, *DrawnIcon(reference.get(), rect, 40, 30)));
    EXPECT_FALSE(canvas.Untouched());
    EXPECT_TRUE(canvas.UntouchedOutside(rect));
}

TEST_F(Icon, SizeSetsTheLoadSizeAndTheNaturalSize)
{
    // 24 is not among the usual icon sizes, so the load must honour any size, not just common
    // ones.
    for (int size : {16, 32, 48, 24}) {
        const std::string xml =
            "<icon src=\"101\" pos=\"2,3\" size=\"" + std::to_string(size) + "\">some text</icon>";
        PlacedLayout layout(xml.c_str(), 60, 60);
        CVxIconWnd* icon = IconOf(layout);
        const RECT rect = {2, 3, 2 + size, 3 + size};
        EXPECT_EQ(icon->GetRect(), rect) << size << ": the text does not count";
        EXPECT_EQ(IconWidth(icon->GetIcon()), size);

        ViewCanvas canvas(60, 60, kCanvas);
        layout.Paint(canvas);
        const OwnedIcon reference = ProgramIcon(kLayoutIcon, size);
        EXPECT_TRUE(SamePixels(canvas, *DrawnIcon(reference.get(), rect, 60, 60))) << size;
    }
}

// Width and height fix the rectangle, but the icon is still loaded at the default 16 pixels and
// then stretched.
TEST_F(Icon, IsStretchedToAGivenRectangle)
{
    PlacedLayout layout(R"(<icon src="101" width="40" height="30"/>)", 50, 50);
    CVxIconWnd* icon = IconOf(layout);
    const RECT rect = {0, 0, 40, 30};
    ASSERT_EQ(icon->GetRect(), rect);
    EXPECT_EQ(IconWidth(icon->GetIcon()), 16);

    ViewCanvas canvas(50, 50, kCanvas);
    layout.Paint(canvas);
    const OwnedIcon reference = ProgramIcon(kLayoutIcon, 16);
    EXPECT_TRUE(SamePixels(canvas, *DrawnIcon(reference.get(), rect, 50, 50)));
    const RECT ink = canvas.DifferenceBounds(ViewCanvas(50, 50, kCanvas));
    // Drawn unstretched, a 16-pixel icon would end at 16, so ink reaching past 30 across and 20
    // down shows the stretch.
    EXPECT_GT(ink.right, 30);
    EXPECT_GT(ink.bottom, 20);
}

TEST_F(Icon, ASrcThatNamesNoIconDrawsNothingAndKeepsItsSize)
{
    // Unknown ids, negatives, zero, a value past 16 bits, text and empty all leave no icon.
    for (const char* src : {"555", "-1", "0", "65536", "x", ""}) {
        const std::string xml = std::string("<icon pos=\"5,5\" src=\"") + src + "\"/>";
        PlacedLayout layout(xml.c_str(), 40, 30);
        CVxIconWnd* icon = IconOf(layout);
        EXPECT_EQ(icon->GetIcon(), nullptr) << src;
        // The natural 16-pixel size holds even when nothing loads.
        EXPECT_EQ(icon->GetRect(), (RECT{5, 5, 21, 21})) << src;
        ViewCanvas canvas(40, 30, kCanvas);
        layout.Paint(canvas);
        EXPECT_TRUE(canvas.Untouched()) << src;
    }
}

TEST_F(Icon, ASrcAboveSixteenBitsUsesItsLowBits)
{
    // 65536 + 101: the low 16 bits name the layout's icon.
    PlacedLayout layout(R"(<icon pos="0,0" src="65637"/>)", 20, 20);
    EXPECT_EQ(IconWidth(IconOf(layout)->GetIcon()), 16);
}

// With oem set, src is a system icon id; LoadIconW with a null module returns the system's shared
// handle, so the control is expected to hold that same handle.
TEST_F(Icon, ASystemIconIsSharedAndStretched)
{
    const std::string src = std::to_string(reinterpret_cast<UINT_PTR>(IDI_APPLICATION));
    const std::string xml = "<icon oem=\"1\" src=\"" + src + "\" width=\"48\" height=\"40\"/>";
    const HICON shared = ::LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(shared, nullptr);
    {
        PlacedLayout layout(xml.c_str(), 60, 60);
        CVxIconWnd* icon = IconOf(layout);
        EXPECT_EQ(icon->GetIcon(), shared);
        ViewCanvas canvas(60, 60, kCanvas);
        layout.Paint(canvas);
        EXPECT_TRUE(SamePixels(canvas, *DrawnIcon(shared, {0, 0, 48, 40}, 60, 60)));
        EXPECT_FALSE(canvas.Untouched());

        // Replacing a shared icon does not destroy it, not even when the
        // element has meanwhile been told to load from the program.
        icon->SetAttribute("src", std::to_string(reinterpret_cast<UINT_PTR>(IDI_QUESTION)), false);
        layout.Paint(canvas);
        EXPECT_EQ(icon->GetIcon(), ::LoadIconW(nullptr, IDI_QUESTION));
        icon->SetAttribute("oem", "0", false);
        icon->SetAttribute("src", "101", false);
        layout.Paint(canvas);
        EXPECT_EQ(IconWidth(icon->GetIcon()), 16);
    }
    // After the layout is gone both system icons still report the system icon width, so neither
    // was destroyed.
    EXPECT_EQ(IconWidth(::LoadIconW(nullptr, IDI_QUESTION)), ::GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(IconWidth(shared), ::GetSystemMetrics(SM_CXICON)) << "still alive";
}

TEST_F(Icon, ANewSrcLoadsAtTheNextPaintAndFreesTheOldIcon)
{
    // Held in an optional so reset can destroy the layout mid-test and show the icon goes with it.
    std::optional<PlacedLayout> layout(std::in_place, R"(<icon pos="0,0" src="101"/>)", 20, 20);
    CVxIconWnd* icon = IconOf(*layout);
    const HICON first = icon->GetIcon();
    ASSERT_NE(first, nullptr);

    // Size and oem alone load nothing.
    EXPECT_EQ(icon->SetAttribute("size", "32", false), S_FALSE);
    EXPECT_EQ(icon->SetAttribute("oem", "0", false), S_FALSE);
    ViewCanvas canvas(20, 20, kCanvas);
    layout->Paint(canvas);
    EXPECT_EQ(icon->GetIcon(), first);

    // A handled attribute returns S_FALSE; the new source is only recorded here and loaded by the
    // next paint.
    EXPECT_EQ(icon->SetAttribute("src", "107", false), S_FALSE);
    EXPECT_EQ(icon->GetIcon(), first) << "not before the paint";
    layout->Paint(canvas);
    const HICON second = icon->GetIcon();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(IconWidth(second), 32) << "at the size set meanwhile";
    ICONINFO info = {};
    // GetIconInfo fails on a destroyed handle, which is how these checks tell that an icon was
    // freed.
    EXPECT_FALSE(::GetIconInfo(first, &info)) << "the old icon is destroyed";

    layout.reset();
    EXPECT_FALSE(::GetIconInfo(second, &info)) << "destroyed with the element";
}

TEST_F(Icon, UnknownAttributesFail)
{
    PlacedLayout layout(R"(<icon pos="0,0"/>)", 20, 20);
    CVxIconWnd* icon = IconOf(layout);
    EXPECT_EQ(icon->SetAttribute("skin", "closebtn", false), E_FAIL);
    // Attribute names are matched case-sensitively, so "Src" is unknown.
    EXPECT_EQ(icon->SetAttribute("Src", "101", false), E_FAIL);
    // The control passes names it does not handle to its base element, which accepts the command
    // id.
    EXPECT_EQ(icon->SetAttribute("id", "7", false), S_FALSE) << "the element's own first";
    EXPECT_EQ(icon->GetCmdID(), 7);
}

TEST_F(Icon, AbsurdSizesNeitherCrashNorOverflow)
{
    const struct
    {
        const char* size;
        // The expected edge for x = 5: 0 gives 5, -16 gives -11, 100000 gives 100005, and the
        // largest int is clamped to kVxCoordinateLimit.
        LONG right; // at x 5
    } cases[] = {{"0", 5}, {"-16", -11}, {"100000", 100005}, {"2147483647", kVxCoordinateLimit}};
    for (const auto& c : cases) {
        const std::string xml =
            std::string("<icon src=\"101\" pos=\"5,5\" size=\"") + c.size + "\"/>";
        PlacedLayout layout(xml.c_str(), 40, 30);
        CVxIconWnd* icon = IconOf(layout);
        EXPECT_EQ(icon->GetRect().right, c.right) << c.size;
        // The position's y is also 5, so the bottom edge must equal the right edge in every case.
        EXPECT_EQ(icon->GetRect().bottom, c.right) << c.size;
        ViewCanvas canvas(40, 30, kCanvas);
        layout.Paint(canvas);
        EXPECT_TRUE(canvas.UntouchedOutside(icon->GetRect())) << c.size;
    }
}

} // namespace
