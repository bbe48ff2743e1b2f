// Check boxes and radio boxes: the mark they draw for each state, where their
// text goes, their natural size, what a click does to them, and how radio
// groups keep one member checked across layouts and windows without ever
// holding on to a destroyed radio box.
#include "skin/controls/VxCheckBox.h"
#include "skin/controls/VxRadioBox.h"
#include "skin/core/VxDialogView.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxThemeTable.h"

#include "tests/skin/controls/ControlTestSupport.h"
#include "tests/skin/core/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every canvas and expected picture starts from this colour, so untouched pixels compare equal.
constexpr COLORREF kCanvas = RGB(255, 255, 255);

// Only the checked bit is read; hover, pressed and the other bits are ignored.
bool IsChecked(const CVxWindow* element)
{
    return (element->GetState() & kVxStateChecked) != 0;
}

// Only the button-up is sent. These tests show that it alone toggles a check box or checks a radio
// box, with no button-down before it.
void Click(CVxWindow* element)
{
    SendElementMessage(element, WM_LBUTTONUP, 0, 0);
}

// A mark as the platform draws it: with the visual styles' "BUTTON" part
// and state when a theme can be opened, else the classic frame control.
std::unique_ptr<ViewCanvas> PlatformMark(const RECT& rect, int part, int themeState, UINT flags,
                                         int width, int height)
{
    // This builds the expected picture without going through the element. When OpenThemeData with
    // no window fails, the classic frame control is drawn with the given flags instead.
    auto canvas = std::make_unique<ViewCanvas>(width, height, kCanvas);
    const VxThemeTable& themes = VxThemeTable::Instance();
    if (const HTHEME theme = themes.OpenThemeData(nullptr, L"BUTTON")) {
        themes.DrawThemeBackground(theme, canvas->DC(), part, themeState, &rect, nullptr);
        themes.CloseThemeData(theme);
    } else {
        // DrawFrameControl takes a non-const rectangle, so it gets a copy and the caller's rect
        // stays as passed.
        RECT mark = rect;
        ::DrawFrameControl(canvas->DC(), &mark, DFC_BUTTON, flags);
    }
    return canvas;
}

// Element states with the theme state and the frame-control flags of a check
// box (a radio box adds DFCS_BUTTONRADIO).
struct MarkState
{
    DWORD state;
    int themeState;
    UINT checkFlags;
};
// Rows share values where one state bit wins over another. Disabled wins over hover and pressed
// (rows 4 and 5 both map to theme state 4), checked with pressed but no hover still gets its own
// state, and hidden leaves the mark exactly as state 0.
constexpr MarkState kMarkStates[] = {
    {0, 1, 0x0800},
    {kVxStateHover, 2, 0x1800},
    {kVxStatePressed | kVxStateHover, 3, 0x1A00},
    {kVxStateDisabled, 4, 0x0900},
    {kVxStateDisabled | kVxStateHover | kVxStatePressed, 4, 0x1B00},
    {kVxStateChecked, 5, 0x0C00},
    {kVxStateChecked | kVxStateHover, 6, 0x1C00},
    {kVxStateChecked | kVxStatePressed, 7, 0x0E00},
    {kVxStateChecked | kVxStateDisabled, 8, 0x0D00},
    {kVxStateHidden, 1, 0x0800},
};

TEST(ButtonMark, StatesAndFlagsFollowTheElementStateBits)
{
    // These are the same part numbers that PlatformMark is called with below.
    const CVxButtonMark check(CVxButtonMark::kCheckBox);
    const CVxButtonMark radio(CVxButtonMark::kRadioBox);
    EXPECT_EQ(check.ThemePart(), 3);
    EXPECT_EQ(radio.ThemePart(), 2);
    // For every state, a radio box's flags are a check box's flags plus DFCS_BUTTONRADIO.
    for (const MarkState& c : kMarkStates) {
        EXPECT_EQ(CVxButtonMark::ThemeState(c.state), c.themeState) << c.state;
        EXPECT_EQ(check.FrameControlFlags(c.state), c.checkFlags) << c.state;
        EXPECT_EQ(radio.FrameControlFlags(c.state), c.checkFlags | DFCS_BUTTONRADIO) << c.state;
    }
}

TEST(ButtonMark, WithoutTheVisualStylesLibraryTheClassicMarkIsDrawn)
{
    // A table built from no module cannot open a theme, so every Draw takes the classic path and
    // GetTheme stays null.
    const VxThemeTable noThemes(nullptr);
    const RECT rect = {3, 4, 16, 17};
    for (const auto kind : {CVxButtonMark::kCheckBox, CVxButtonMark::kRadioBox}) {
        CVxButtonMark mark(kind, noThemes);
        for (const MarkState& c : kMarkStates) {
            ViewCanvas canvas(20, 20, kCanvas);
            mark.Draw(canvas.DC(), rect, c.state);
            EXPECT_EQ(mark.GetTheme(), nullptr);
            ViewCanvas expected(20, 20, kCanvas);
            RECT frame = rect;
            ::DrawFrameControl(expected.DC(), &frame, DFC_BUTTON, mark.FrameControlFlags(c.state));
            // The whole 20 by 20 canvas must match. The next two checks make sure something was
            // drawn and that nothing fell outside 3,4..16,17.
            EXPECT_TRUE(SamePixelsIn(canvas, expected, {0, 0, 20, 20})) << c.state;
            EXPECT_FALSE(canvas.Untouched());
            EXPECT_TRUE(canvas.UntouchedOutside(rect));
        }
    }
}

// The visual-styles library, loaded for one test and unloaded again.
class ScopedLibrary
{
public:
    // LoadLibraryW may return null, and the destructor frees only a loaded module. Copying is
    // deleted so FreeLibrary runs once.
    explicit ScopedLibrary(LPCWSTR name) : m_module(::LoadLibraryW(name)) {}
    ~ScopedLibrary()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    ScopedLibrary(const ScopedLibrary&) = delete;
    ScopedLibrary& operator=(const ScopedLibrary&) = delete;

    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module;
};

TEST(ButtonMark, WithAThemeTheMarkIsTheThemesPartAndState)
{
    // themes is declared after uxtheme, so it is destroyed first and the library outlives the
    // table built from it.
    const ScopedLibrary uxtheme(L"uxtheme.dll");
    const VxThemeTable themes(uxtheme.Module());
    const HTHEME probe = themes.OpenThemeData(nullptr, L"BUTTON");
    // GTEST_SKIP returns from the test, so with a null probe nothing is drawn or closed.
    if (probe == nullptr)
        GTEST_SKIP() << "no visual-styles theme is active";
    const RECT rect = {3, 4, 16, 17};
    for (const auto kind : {CVxButtonMark::kCheckBox, CVxButtonMark::kRadioBox}) {
        const int part = kind == CVxButtonMark::kCheckBox ? 3 : 2;
        CVxButtonMark mark(kind, themes);
        for (const MarkState& c : kMarkStates) {
            ViewCanvas canvas(20, 20, kCanvas);
            mark.Draw(canvas.DC(), rect, c.state);
            EXPECT_NE(mark.GetTheme(), nullptr);
            ViewCanvas expected(20, 20, kCanvas);
            // The expected picture uses the probe's handle, not the mark's own. Equal pixels show
            // the mark uses the same part and state numbers.
            themes.DrawThemeBackground(probe, expected.DC(), part, c.themeState, &rect, nullptr);
            EXPECT_TRUE(SamePixelsIn(canvas, expected, {0, 0, 20, 20})) << c.state;
            EXPECT_FALSE(canvas.Untouched());
        }
        // The theme's states look different: the numbers matter.
        ViewCanvas unchecked(20, 20, kCanvas), checked(20, 20, kCanvas);
        mark.Draw(unchecked.DC(), rect, 0);
        mark.Draw(checked.DC(), rect, kVxStateChecked);
        // This guards against a theme in which both states look alike, where wrong state numbers
        // would still pass the loop above.
        EXPECT_FALSE(SamePixelsIn(unchecked, checked, {0, 0, 20, 20}));
    }
    // EXPECT failures do not return, so the probe is closed even when a comparison fails.
    themes.CloseThemeData(probe);
}

using CheckBox = ProgramSkinTest;

TEST_F(CheckBox, DrawsItsMarkForEachStateOverTheFullHeight)
{
    // The layout is parsed into a 120 by 40 dialog and placed. First is its only element.
    PlacedLayout layout(R"(<check pos="0,0,100,30"/>)", 120, 40);
    CVxWindow* box = layout.First();
    // The check mark takes the element's left 13 columns over its full 30-pixel height.
    const RECT mark = {0, 0, 13, 30};
    for (const MarkState& c : kMarkStates) {
        if (c.state & kVxStateHidden)
            continue; // not painted at all
        // This sets exactly c.state, because the second argument removes every other bit.
        box->ModifyState(c.state, ~c.state);
        ViewCanvas canvas(120, 40, kCanvas);
        layout.Paint(canvas);
        const auto expected = PlatformMark(mark, 3, c.themeState, c.checkFlags, 120, 40);
        EXPECT_TRUE(SamePixelsIn(canvas, *expected, {0, 0, 120, 40})) << "state " << c.state;
        EXPECT_FALSE(expected->Untouched());
    }
    // Checking changes the mark and nothing else.
    ViewCanvas unchecked(120, 40, kCanvas), checked(120, 40, kCanvas);
    // Every bit is cleared, then only the checked bit is added for the second picture.
    box->ModifyState(0, ~DWORD(0));
    layout.Paint(unchecked);
    box->ModifyState(kVxStateChecked, 0);
    layout.Paint(checked);
    // This is the bounding box of the pixels that differ. It must be non-empty and lie wholly
    // inside the mark.
    const RECT changed = checked.DifferenceBounds(unchecked);
    EXPECT_FALSE(::IsRectEmpty(&changed));
    EXPECT_TRUE(Contains(mark, changed));
}

TEST_F(CheckBox, RadioMarkIsCentredTwelvePixelsSquare)
{
    PlacedLayout layout(R"(<radio pos="5,0,100,30"/>)", 120, 40);
    CVxWindow* box = layout.First();
    // The radio mark is 12 pixels square, starting at the element's left of 5. It is centred in 30
    // rows: (30 - 12) / 2 = 9, so rows 9..21.
    const RECT mark = {5, 9, 17, 21};
    for (const MarkState& c : kMarkStates) {
        if (c.state & kVxStateHidden)
            continue; // not painted at all
        box->ModifyState(c.state, ~c.state);
        ViewCanvas canvas(120, 40, kCanvas);
        layout.Paint(canvas);
        const auto expected =
            PlatformMark(mark, 2, c.themeState, c.checkFlags | DFCS_BUTTONRADIO, 120, 40);
        EXPECT_TRUE(SamePixelsIn(canvas, *expected, {0, 0, 120, 40})) << "state " << c.state;
        EXPECT_FALSE(expected->Untouched());
    }
}

// At 200 % the mark, its indent and the least height are twice as large.
TEST_F(CheckBox, TheMarkGrowsWithTheScale)
{
    PlacedLayout layout(R"(<radio pos="5,0,100,30"/>)", 240, 80);
    layout.Dialog().SetScale(VxScale(192));
    Place(layout.Dialog(), 0, 0, 240, 80);
    // The left and bottom are the doubled 5 and 30.
    EXPECT_EQ(layout.First()->GetRect(), (RECT{10, 0, 200 + 28, 60}));
    ViewCanvas canvas(240, 80, kCanvas);
    layout.Paint(canvas);
    // The doubled 12-pixel mark is 24 square, centred as (60 - 24) / 2 = 18. The theme state and
    // flags are those of kMarkStates' first row.
    const auto expected = PlatformMark({10, 18, 34, 42}, 2, 1, 0x0800 | DFCS_BUTTONRADIO, 240, 80);
    EXPECT_TRUE(SamePixelsIn(canvas, *expected, {0, 0, 240, 80}));

    // With the tiny font, the heights 26 and 24 are twice the 13 and 12 the mark alone gives at
    // 100 %.
    PlacedLayout tiny(R"(<check font="F800">x</check><radio font="F800">x</radio>)", 300, 100);
    tiny.Dialog().SetScale(VxScale(192));
    Place(tiny.Dialog(), 0, 0, 300, 100);
    EXPECT_EQ(VxRectHeight(tiny.Dialog().GetChild(0)->GetRect()), 26);
    EXPECT_EQ(VxRectHeight(tiny.Dialog().GetChild(1)->GetRect()), 24);
}

// The bounds of the text's ink: the element painted with and without text.
RECT TextBounds(const char* tag, const char* attributes)
{
    // The two layouts differ only by the red text, so the pixels that differ are the text's ink.
    const std::string empty = std::string("<") + tag + " " + attributes + "/>";
    const std::string text =
        std::string("<") + tag + " " + attributes + " crtext=\"FF0000\">Mg</" + tag + ">";
    PlacedLayout without(empty.c_str(), 200, 60);
    PlacedLayout with(text.c_str(), 200, 60);
    ViewCanvas a(200, 60, kCanvas), b(200, 60, kCanvas);
    without.Paint(a);
    with.Paint(b);
    return b.DifferenceBounds(a);
}

TEST_F(CheckBox, TextStandsBesideTheMarkCentredVertically)
{
    // A check box of the default text mode (one line, at the bottom) draws
    // its text centred; the change stays in its style.
    const RECT check = TextBounds("check", R"(pos="10,0,190,40")");
    // The check box's ink starts at least 17 pixels right of the element's left, and the radio's
    // at least 14. These are the same indents the natural size adds, with 4 pixels of tolerance.
    EXPECT_GE(check.left, 10 + 17);
    EXPECT_LT(check.left, 10 + 17 + 4);
    // Centring means the gap above the ink equals the gap below within 3 pixels. For example, ink
    // at rows 14..26 in 40 rows leaves 14 above and 14 below.
    EXPECT_NEAR(check.top, 40 - check.bottom, 3) << check.top << ".." << check.bottom;

    const RECT radio = TextBounds("radio", R"(pos="10,0,190,40")");
    EXPECT_GE(radio.left, 10 + 14);
    EXPECT_LT(radio.left, 10 + 14 + 4);
    EXPECT_NEAR(radio.top, 40 - radio.bottom, 3) << radio.top << ".." << radio.bottom;

    PlacedLayout layout(R"(<check pos="0,0,90,30">a</check><radio pos="0,30,90,60">b</radio>)", 100,
                        60);
    ViewCanvas canvas(100, 60, kCanvas);
    layout.Paint(canvas);
    // Both kinds default to one line centred vertically.
    EXPECT_EQ(layout.Dialog().GetChild(0)->GetStyle().textmode, UINT(DT_SINGLELINE | DT_VCENTER));
    EXPECT_EQ(layout.Dialog().GetChild(1)->GetStyle().textmode, UINT(DT_SINGLELINE | DT_VCENTER));
}

TEST_F(CheckBox, NaturalSizeMakesRoomForTheMark)
{
    // The text is measured as a plain text element first, for an ordinary word, an empty string
    // and a single wide letter.
    for (const char* text : {"Remind me", "", "W"}) {
        SCOPED_TRACE(text);
        const std::string plain = std::string("<text>") + text + "</text>";
        PlacedLayout measured(plain.c_str(), 300, 100);
        const SIZE size = {VxRectWidth(measured.First()->GetRect()),
                           VxRectHeight(measured.First()->GetRect())};

        const std::string check = std::string("<check>") + text + "</check>";
        PlacedLayout checkLayout(check.c_str(), 300, 100);
        // The check box adds 17 to the width and is at least 13 high. For example, a text of 60 by
        // 16 gives 77 by 16.
        const RECT checkRect = {0, 0, size.cx + 17, std::max<LONG>(size.cy, 13)};
        EXPECT_EQ(checkLayout.First()->GetRect(), checkRect);

        const std::string radio = std::string("<radio>") + text + "</radio>";
        PlacedLayout radioLayout(radio.c_str(), 300, 100);
        // The radio box adds 14 to the width and is at least 12 high.
        const RECT radioRect = {0, 0, size.cx + 14, std::max<LONG>(size.cy, 12)};
        EXPECT_EQ(radioLayout.First()->GetRect(), radioRect);
    }
    // A tiny font: the mark's height wins.
    PlacedLayout tiny(R"(<check font="F800">x</check><radio font="F800">x</radio>)", 300, 100);
    // The font is smaller than the mark, so the heights are the mark's own 13 and 12.
    EXPECT_EQ(VxRectHeight(tiny.Dialog().GetChild(0)->GetRect()), 13);
    EXPECT_EQ(VxRectHeight(tiny.Dialog().GetChild(1)->GetRect()), 12);
}

TEST_F(CheckBox, AClickTogglesTheCheckedBitAndTheCheckAttributeDoesNot)
{
    // check="1" sets only the check value; the box still starts unchecked.
    PlacedLayout layout(R"(<check check="1" pos="0,0,50,20"/>)", 100, 40);
    auto* box = static_cast<CVxCheckBox*>(layout.First());
    EXPECT_EQ(box->GetCheckValue(), 1);
    EXPECT_FALSE(IsChecked(box));
    // This makes a change of state repaint the box.
    EXPECT_TRUE(box->NeedRedrawWhenStateChange());
    Click(box);
    EXPECT_TRUE(IsChecked(box));
    Click(box);
    EXPECT_FALSE(IsChecked(box));
    // Other state bits stay.
    box->ModifyState(kVxStateHover, 0);
    Click(box);
    // A click toggles only the checked bit, so hover survives it.
    EXPECT_EQ(box->GetState(), DWORD(kVxStateHover | kVxStateChecked));

    // A known attribute answers S_FALSE. Unknown names answer E_FAIL, including "group" on a check
    // box and "Check" with a capital, so names match case by case.
    EXPECT_EQ(box->SetAttribute("check", "7", false), S_FALSE);
    EXPECT_EQ(box->SetAttribute("group", "a", false), E_FAIL);
    EXPECT_EQ(box->SetAttribute("Check", "1", false), E_FAIL);
}

// A window that records the repaint requests elements send it.
class RepaintRecorder
{
public:
    // Each construction registers the class again. Later registrations fail, but the class stays
    // registered, so creation still works.
    RepaintRecorder()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VxRadioRepaintRecorder";
        ::RegisterClassW(&windowClass);
        // The pointer to this object is stored only after the window exists. Messages that come
        // earlier find null, which Proc checks.
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10,
                                     nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RepaintRecorder() { ::DestroyWindow(m_window); }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;

    HWND Window() const { return m_window; }
    struct Request
    {
        VxElementHandle element;
        RECT rect;
    };
    std::vector<Request> requests;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NOTIFY) {
            const auto& notify = *reinterpret_cast<const VxInvalidateRectNotify*>(lParam);
            auto* self =
                reinterpret_cast<RepaintRecorder*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            // Only repaint requests are recorded, and every WM_NOTIFY is answered with 0.
            if (notify.hdr.code == VXNM_INVALIDATERECT && self != nullptr)
                self->requests.push_back({notify.element, notify.rect});
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

using RadioGroup = ProgramSkinTest;

TEST_F(RadioGroup, AClickChecksOneAndClearsAndRepaintsTheCheckedOthers)
{
    RepaintRecorder host;
    PlacedLayout layout(R"(<radio group="a" pos="0,0,50,20"/><radio group="a" pos="0,20,50,40"/>
                           <radio group="a" pos="0,40,50,60"/><radio group="b" pos="0,60,50,80"/>)",
                        100, 100);
    // Repaint requests from the dialog's elements now reach the host window.
    layout.Dialog().SetContainer(host.Window());
    CVxDialog& dialog = layout.Dialog();
    CVxWindow* first = dialog.GetChild(0);
    CVxWindow* second = dialog.GetChild(1);
    CVxWindow* third = dialog.GetChild(2);
    CVxWindow* other = dialog.GetChild(3);
    // The group lists its members' handles in load order.
    EXPECT_EQ(VxElementRegistry::Instance().GetRadioGroup("a"),
              (std::vector<VxElementHandle>{first->GetHandle(), second->GetHandle(),
                                            third->GetHandle()}));

    // The box in group "b" is clicked first and stays checked throughout, which shows the groups
    // are independent.
    Click(other);
    Click(first);
    EXPECT_TRUE(IsChecked(first));
    // Only boxes that get cleared ask the container to repaint. The clicked box's own change sends
    // nothing here.
    EXPECT_TRUE(host.requests.empty()) << "nothing else was checked";

    Click(second);
    EXPECT_FALSE(IsChecked(first));
    EXPECT_TRUE(IsChecked(second));
    EXPECT_FALSE(IsChecked(third));
    EXPECT_TRUE(IsChecked(other)) << "another group";
    // The one request names the cleared box and covers its whole rectangle.
    ASSERT_EQ(host.requests.size(), 1u) << "only the radio box that changed";
    EXPECT_EQ(host.requests[0].element, first->GetHandle());
    EXPECT_EQ(host.requests[0].rect, first->GetRect());

    // Clicking the checked one again keeps it checked.
    Click(second);
    EXPECT_TRUE(IsChecked(second));
    // Clicking a box that is already checked clears nothing, so no request is added.
    EXPECT_EQ(host.requests.size(), 1u);
}

// Radio boxes without a "group" share the empty group name, whatever window or container they sit
// in.
TEST_F(RadioGroup, RadioBoxesWithoutAGroupAreOneGroupAcrossWindows)
{
    RepaintRecorder firstHost, secondHost;
    PlacedLayout firstWindow(R"(<radio pos="0,0,50,20">one</radio>)", 100, 40);
    PlacedLayout secondWindow(R"(<dlg><radio pos="0,0,50,20">two</radio></dlg>)", 100, 40);
    firstWindow.Dialog().SetContainer(firstHost.Window());
    secondWindow.Dialog().SetContainer(secondHost.Window());
    CVxWindow* one = firstWindow.First();
    CVxWindow* two = static_cast<CVxPanel*>(secondWindow.First())->GetChild(0);
    EXPECT_EQ(static_cast<CVxRadioBox*>(two)->GetGroup(), "");

    Click(one);
    Click(two);
    EXPECT_FALSE(IsChecked(one));
    EXPECT_TRUE(IsChecked(two));
    // The request goes to the container of the cleared box's own dialog, not to the host of the
    // box that was clicked.
    ASSERT_EQ(firstHost.requests.size(), 1u);
    EXPECT_EQ(firstHost.requests[0].element, one->GetHandle());
    EXPECT_TRUE(secondHost.requests.empty());
}

TEST_F(RadioGroup, DestroyedRadioBoxesLeaveTheirGroup)
{
    // Group membership lasts only as long as the radio box. Destroying it removes it from the
    // group, so the registry never hands out a dead one.
    PlacedLayout stays(R"(<radio group="left" pos="0,0,50,20"/>)", 100, 40);
    CVxWindow* survivor = stays.First();
    VxElementHandle gone = 0;
    {
        PlacedLayout goes(R"(<radio group="left" pos="0,0,50,20"/>)", 100, 40);
        gone = goes.First()->GetHandle();
        // The doomed box is checked, so a stale entry would be touched when the survivor is
        // clicked.
        Click(goes.First());
        EXPECT_EQ(VxElementRegistry::Instance().GetRadioGroup("left").size(), 2u);
    }
    EXPECT_EQ(VxElementRegistry::Instance().GetRadioGroup("left"),
              std::vector<VxElementHandle>{survivor->GetHandle()});
    EXPECT_EQ(VxElementRegistry::Instance().GetElement(gone), nullptr);
    Click(survivor);
    EXPECT_TRUE(IsChecked(survivor));

    // Reloading a layout destroys the old radio boxes first.
    stays.Dialog().LoadChildren(nullptr);
    // LoadChildren destroys the current children first, which empties the group.
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("left").empty());
}

TEST_F(RadioGroup, TheGroupIsTheOneJoinedAtLoading)
{
    // A radio box joins its group while it is being loaded.
    auto box = LoadElement<CVxRadioBox>(R"(<radio group="first"/>)");
    const VxElementHandle handle = box->GetHandle();
    EXPECT_EQ(VxElementRegistry::Instance().GetRadioGroup("first"),
              std::vector<VxElementHandle>{handle});

    // A later "group" does not move it, and it still leaves the group it is in.
    EXPECT_EQ(box->SetAttribute("group", "second", false), S_FALSE);
    // After loading, "group" is accepted with S_FALSE but moves nothing.
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("second").empty());
    box.reset();
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("first").empty());

    // Loaded twice, it is in one group once.
    auto twice = LoadElement<CVxRadioBox>(R"(<radio group="first"/>)");
    TiXmlDocument document;
    document.Parse(R"(<radio group="third"/>)", nullptr, TIXML_ENCODING_UTF8);
    // Loading again leaves the old group before joining the new one, so the box is listed once.
    EXPECT_TRUE(twice->Load(*document.RootElement()));
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("first").empty());
    EXPECT_EQ(VxElementRegistry::Instance().GetRadioGroup("third"),
              std::vector<VxElementHandle>{twice->GetHandle()});
    twice.reset();
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("third").empty());
}

TEST_F(RadioGroup, ARadioBoxThatWasNeverLoadedStillChecksItself)
{
    // This box never went through Load, so it is in no group. Setting "group" registers nothing,
    // and a click checks only itself.
    CVxRadioBox loose;
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("nobody").empty());
    EXPECT_EQ(loose.SetAttribute("group", "nobody", true), S_FALSE);
    Click(&loose);
    EXPECT_TRUE(IsChecked(&loose));
    EXPECT_TRUE(VxElementRegistry::Instance().GetRadioGroup("nobody").empty());
    EXPECT_EQ(loose.SetAttribute("check", "1", true), S_FALSE);
    EXPECT_EQ(loose.GetCheckValue(), 1);
    // Attribute names are matched case by case here too.
    EXPECT_EQ(loose.SetAttribute("Group", "x", true), E_FAIL);
}

// A click through a real view: the command reaches the parent with the new
// state already set, and the mark is repainted.
struct ClickRecord
{
    // checked is read when the notification arrives, so it shows the state after the click.
    UINT itemId;
    std::string itemClass;
    bool checked;
};
// These are globals because ParentProc is a plain window procedure. g_view is set in SetUp and
// reset in TearDown.
std::vector<ClickRecord> g_clicks;
std::vector<WPARAM> g_systemCommands;
CVxDialogView* g_view = nullptr;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == VXNM_COMMAND) {
            const auto& command = *reinterpret_cast<const VxCommandNotify*>(lParam);
            // An element that is not found counts as unchecked.
            const CVxWindow* element = g_view->FindChildByCmdID(static_cast<int>(command.itemId));
            g_clicks.push_back(
                {command.itemId, command.itemClass, element != nullptr && IsChecked(element)});
        }
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        g_systemCommands.push_back(wParam);
        return 0; // no window move loop in a test
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Radio 30 in the header shares group "view" with radios 21 and 22 in the body.
const char kLayer[] = R"(<layer title="Choices">
  <header height="20" crbg="FFFFFF">
    <radio pos="0,0,60,20" group="view" id="30">head</radio>
    <check pos="80,0,160,20" id="31">head</check>
  </header>
  <body crbg="FFFFFF">
    <check pos="10,10,110,30" id="10">Remind me</check>
    <radio pos="10,40,110,60" group="view" id="21">One</radio>
    <radio pos="10,70,110,90" group="view" id="22">Two</radio>
  </body>
</layer>)";

class ClickInView : public ProgramSkinTest
{
protected:
    void SetUp() override
    {
        ProgramSkinTest::SetUp();
        WNDCLASSW parentClass = {};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = ::GetModuleHandleW(nullptr);
        parentClass.lpszClassName = L"VxCheckRadioTestParent";
        ::RegisterClassW(&parentClass);
        // The class is registered again for every test. Later registrations fail, but the class
        // from the first one is still used.
        m_parent = ::CreateWindowExW(0, parentClass.lpszClassName, L"", WS_POPUP, 0, 0, 200, 140,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        ASSERT_TRUE(m_view.LoadLayer(kLayer));
        const RECT rect = {0, 0, 200, 140};
        ASSERT_NE(m_view.Create(m_parent, &rect, L"", 0, 0, kVxDialogViewId), nullptr);
        // The records are cleared after the first pump, so messages from creating the view are not
        // counted.
        g_view = &m_view;
        PumpMessages();
        g_clicks.clear();
        g_systemCommands.clear();
    }

    void TearDown() override
    {
        ::DestroyWindow(m_parent);
        g_view = nullptr;
    }

    void ClickAt(int x, int y)
    {
        // Moving the mouse first puts the element under it. Pumping after each message lets posted
        // work finish before the next step.
        for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            m_view.SendMessage(message, 0, MAKELPARAM(x, y));
            PumpMessages();
        }
    }

    HWND m_parent = nullptr;
    CVxDialogView m_view;
};

TEST_F(ClickInView, ACheckBoxReportsEachClickWithItsNewState)
{
    const RECT check = m_view.FindChildByCmdID(10)->GetRect();
    // The mark is the left 13 columns over the box's full height, as drawn by the earlier test.
    const RECT mark = {check.left, check.top, check.left + 13, check.bottom};
    const auto before = PrintWindowClient(m_view);
    ClickAt(check.left + 30, check.top + 10);
    ClickAt(check.left + 30, check.top + 10);

    // Exactly two commands arrive, each carrying the state after its own click: checked, then
    // cleared.
    ASSERT_EQ(g_clicks.size(), 2u);
    EXPECT_EQ(g_clicks[0].itemId, 10u);
    EXPECT_EQ(g_clicks[0].itemClass, "check");
    EXPECT_TRUE(g_clicks[0].checked);
    EXPECT_FALSE(g_clicks[1].checked);
    EXPECT_FALSE(IsChecked(m_view.FindChildByCmdID(10)));

    // The mark was repainted with the check, and only the mark changed (the
    // mouse stays over the box in both pictures).
    ClickAt(check.left + 30, check.top + 10);
    const auto checkedAgain = PrintWindowClient(m_view);
    const RECT changed = DifferenceBounds(*checkedAgain, *before);
    EXPECT_FALSE(::IsRectEmpty(&changed));
    EXPECT_TRUE(Contains(mark, changed))
        << changed.left << ',' << changed.top << ',' << changed.right << ',' << changed.bottom;
}

TEST_F(ClickInView, RadioBoxesOfAGroupTakeTurnsAndTheOtherIsRepainted)
{
    CVxWindow* one = m_view.FindChildByCmdID(21);
    CVxWindow* two = m_view.FindChildByCmdID(22);
    const RECT& oneRect = one->GetRect();
    const RECT& twoRect = two->GetRect();
    // The mark is 12 pixels square, centred in the 20-pixel-high box: (20 - 12) / 2 = 4.
    const RECT oneMark = {oneRect.left, oneRect.top + 4, oneRect.left + 12, oneRect.top + 16};
    const auto blank = PrintWindowClient(m_view);
    ClickAt(oneRect.left + 20, oneRect.top + 10);
    ClickAt(twoRect.left + 20, twoRect.top + 10);
    ASSERT_EQ(g_clicks.size(), 2u);
    EXPECT_EQ(g_clicks[0].itemId, 21u);
    EXPECT_TRUE(g_clicks[0].checked);
    EXPECT_EQ(g_clicks[1].itemId, 22u);
    // Each command follows its own box being checked, so both report checked.
    EXPECT_TRUE(g_clicks[1].checked);
    EXPECT_FALSE(IsChecked(one));
    EXPECT_TRUE(IsChecked(two));

    // The first radio box's mark is back to what it showed at the start.
    const auto now = PrintWindowClient(m_view);
    // The cleared box was repainted, so its mark area matches the picture from before any click.
    EXPECT_TRUE(SamePixelsIn(*now, *blank, oneMark));
}

TEST_F(ClickInView, InTheHeaderARadioBoxMovesTheWindowAndACheckBoxIsPressed)
{
    // In the header, a click on a radio box reaches the parent as a move by the caption. The box
    // is not checked and no command is sent.
    constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;
    ClickAt(20, 10);
    EXPECT_FALSE(IsChecked(m_view.FindChildByCmdID(30)));
    EXPECT_TRUE(g_clicks.empty());
    EXPECT_EQ(g_systemCommands, std::vector<WPARAM>{kMoveByCaption});

    g_systemCommands.clear();
    ClickAt(100, 10);
    // A check box in the header still toggles and sends its command.
    EXPECT_TRUE(IsChecked(m_view.FindChildByCmdID(31)));
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0].itemId, 31u);
    EXPECT_TRUE(g_systemCommands.empty());

    // In the body a radio box is pressed like any other element.
    const RECT& body = m_view.FindChildByCmdID(21)->GetRect();
    // In the body, the same kind of radio box is checked and starts no move.
    ClickAt(body.left + 20, body.top + 10);
    EXPECT_TRUE(IsChecked(m_view.FindChildByCmdID(21)));
    EXPECT_TRUE(g_systemCommands.empty());
}

} // namespace
