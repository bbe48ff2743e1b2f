#include "skin/controls/VxTabCtrl.h"
#include "skin/core/VxDialogView.h"

#include "tests/skin/controls/OwnedViewSupport.h"
#include "tests/support/KeyInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr char kSkins[] = "<skins/>";
constexpr char kStyles[] = R"(<style>
  <class name="face" crbg="FFFFFF" crtext="000000"/>
</style>)";

constexpr int kWidth = 300;
constexpr int kHeight = 220;

// Every kind of element that acts on a click, in header, body and footer;
// beside them a text, a button without id and a hidden button, which the
// keyboard never reaches, and a tab control whose second page is hidden.
constexpr char kLayer[] = R"(<layer>
  <header height="30" crbg="FFFFFF">
    <text pos="0,0,60,20">标题</text>
    <imgbtn id="1" pos="200,0,220,20" accname="关闭"/>
  </header>
  <body crbg="FFFFFF">
    <button id="10" class="face" pos="10,10,70,40">第一</button>
    <button id="11" class="face" pos="80,10,140,40">第二</button>
    <button class="face" pos="150,10,210,40">无号</button>
    <link id="12" pos="10,50,70,70">链接</link>
    <check id="13" pos="80,50,140,70">选项</check>
    <radio id="14" pos="150,50,210,70">单选</radio>
    <button id="15" pos="220,50,280,70" show="0">隐藏</button>
    <tabctrl id="16" pos="10,80,280,150" tabwidth="40" tabheight="20">
      <tab title="甲"><button id="17" pos="10,10,60,30">甲钮</button></tab>
      <tab title="乙"><button id="18" pos="10,10,60,30">乙钮</button></tab>
    </tabctrl>
  </body>
  <footer height="30" crbg="FFFFFF">
    <button id="19" class="face" pos="10,5,70,25">末</button>
  </footer>
</layer>)";

// What the display shows of a view's client area.
class ViewPicture
{
public:
    explicit ViewPicture(HWND view) : m_canvas(CaptureScreen(view)) {}

    // Pixels that differ from another picture, within 'rect' when one is given.
    int CountDifferences(const ViewPicture& other, const RECT* rect = nullptr) const
    {
        const RECT all = {0, 0, m_canvas->Width(), m_canvas->Height()};
        const RECT& area = rect != nullptr ? *rect : all;
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += m_canvas->Pixel(x, y) != other.m_canvas->Pixel(x, y);
        return count;
    }
    int CountDifferences(const ViewPicture& other, const RECT& rect) const
    {
        return CountDifferences(other, &rect);
    }

private:
    std::unique_ptr<TestCanvas> m_canvas;
};

class KeyboardFocus : public OwnedView
{
protected:
    void SetUp() override
    {
        Open(kSkins, kStyles, kLayer, kWidth, kHeight);
        ::ShowWindow(m_parent, SW_SHOW);
        ::UpdateWindow(m_parent);
        GiveKeyboardTo(m_parent, m_view);
        PumpMessagesFor(50);
        ASSERT_EQ(::GetFocus(), m_view.m_hWnd);
    }

    int FocusedId()
    {
        const CVxWindow* focused = m_view.GetKeyboardFocus().GetFocused();
        return focused != nullptr ? focused->GetCmdID() : 0;
    }

    void Focus(int id)
    {
        m_view.GetKeyboardFocus().SetFocused(m_view.FindChildByCmdID(id)->GetHandle());
        ASSERT_EQ(FocusedId(), id);
    }

    void Type(WORD key, bool shift = false)
    {
        TypeKey(key, shift);
        PumpMessagesFor(60);
    }

    // The keys the parent was given, other than Shift.
    std::vector<WPARAM> KeysPassedOn() const
    {
        std::vector<WPARAM> keys;
        for (WPARAM key : m_log.keys)
            if (key != VK_SHIFT)
                keys.push_back(key);
        return keys;
    }

    // The ids the focus visits with 'count' presses of Tab (or Shift+Tab).
    std::vector<int> Visit(int count, bool backward)
    {
        std::vector<int> visited;
        for (int i = 0; i < count; ++i) {
            Type(VK_TAB, backward);
            visited.push_back(FocusedId());
        }
        return visited;
    }

    ViewPicture Capture()
    {
        ::UpdateWindow(m_view);
        PumpMessagesFor(30);
        return ViewPicture(m_view);
    }
};

TEST_F(KeyboardFocus, TabAndShiftTabVisitWhatActsOnAClickInLayoutOrderAndWrapAround)
{
    m_view.EnableItem(11, false);
    EXPECT_EQ(FocusedId(), 0);
    EXPECT_EQ(Visit(9, false), (std::vector<int>{1, 10, 12, 13, 14, 16, 17, 19, 1}));
    EXPECT_EQ(Visit(8, true), (std::vector<int>{19, 17, 16, 14, 13, 12, 10, 1}));

    // Enabled again, the button is the next stop at once.
    Type(VK_TAB);
    ASSERT_EQ(FocusedId(), 10);
    m_view.EnableItem(11, true);
    Type(VK_TAB);
    EXPECT_EQ(FocusedId(), 11);

    EXPECT_TRUE(m_log.commands.empty());
    EXPECT_EQ(KeysPassedOn(), std::vector<WPARAM>{}) << "Tab was passed on to the parent";
}

TEST_F(KeyboardFocus, SpaceAndEnterClickTheFocusedElementOtherKeysGoToTheParent)
{
    // Without a focused element Enter and Esc keep their meaning for the parent.
    Type(VK_RETURN);
    Type(VK_ESCAPE);
    EXPECT_EQ(m_log.keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
    EXPECT_TRUE(m_log.commands.empty());
    m_log.keys.clear();

    // The same press and command as a mouse click, for each kind.
    struct Case
    {
        int id;
        WORD key;
    } const cases[] = {{1, VK_SPACE},  {10, VK_SPACE}, {10, VK_RETURN}, {12, VK_RETURN},
                       {13, VK_SPACE}, {14, VK_SPACE}, {19, VK_RETURN}};
    for (const Case& c : cases) {
        m_log.commands.clear();
        m_log.presses.clear();
        Focus(c.id);
        Type(c.key);
        EXPECT_EQ(m_log.presses, (std::vector<UINT>{UINT(c.id)})) << c.id;
        EXPECT_EQ(m_log.commands, (std::vector<UINT>{UINT(c.id)})) << c.id;
        EXPECT_EQ(m_view.FindChildByCmdID(c.id)->GetState() & kVxStatePressed, 0u) << c.id;
    }
    EXPECT_TRUE(m_log.keys.empty());

    // The check box toggles as under the mouse; a held key clicks once.
    const CVxWindow* check = m_view.FindChildByCmdID(13);
    const DWORD checked = check->GetState() & kVxStateChecked;
    Focus(13);
    Type(VK_SPACE);
    EXPECT_NE(check->GetState() & kVxStateChecked, checked);
    m_log.commands.clear();
    m_view.SendMessage(WM_KEYDOWN, VK_SPACE, 0x40000001);
    EXPECT_TRUE(m_log.commands.empty()) << "an auto-repeat clicked";

    // Esc still cancels while an element has the focus.
    Type(VK_ESCAPE);
    EXPECT_EQ(m_log.keys, (std::vector<WPARAM>{VK_ESCAPE}));
}

TEST_F(KeyboardFocus, AFocusedElementThatIsDisabledOrHiddenPassesTheFocusOn)
{
    Focus(10);
    m_view.EnableItem(10, false);
    EXPECT_EQ(FocusedId(), 11);

    SendElementMessage(m_view.FindChildByCmdID(11), WM_SHOWWINDOW, FALSE, 0);
    EXPECT_EQ(FocusedId(), 12);

    // With nothing left to focus, Enter is the parent's again.
    for (int id : {1, 12, 13, 14, 16, 19})
        m_view.EnableItem(id, false);
    EXPECT_EQ(FocusedId(), 0);
    Type(VK_RETURN);
    EXPECT_EQ(m_log.keys, (std::vector<WPARAM>{VK_RETURN}));
    EXPECT_TRUE(m_log.commands.empty());
}

TEST_F(KeyboardFocus, ArrowsOnTheTabControlSelectThePagesAndTabEntersTheSelectedOne)
{
    auto& tabs = *static_cast<CVxTabCtrl*>(m_view.FindChildByCmdID(16));
    Focus(16);
    Type(VK_RIGHT);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    ASSERT_EQ(m_log.selChanging.size(), 1u);
    Type(VK_RIGHT);
    EXPECT_EQ(tabs.GetCurSel(), 1) << "past the last page";
    Type(VK_TAB);
    EXPECT_EQ(FocusedId(), 18);
    Type(VK_TAB, true);
    Type(VK_LEFT);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(KeysPassedOn(), std::vector<WPARAM>{});
}

TEST_F(KeyboardFocus, TheFocusRectangleAppearsOnlyWithTheKeyboard)
{
    const ViewPicture untouched = Capture();

    // The mouse alone: hovering and clicking leave today's picture.
    Click(40, 55);
    MouseMove(290, 210);
    EXPECT_EQ(m_log.commands, (std::vector<UINT>{10}));
    EXPECT_EQ(FocusedId(), 0);
    EXPECT_EQ(Capture().CountDifferences(untouched), 0);

    // Focused by a program, not by the keyboard: still hidden.
    Focus(10);
    EXPECT_EQ(Capture().CountDifferences(untouched), 0);

    // Tab shows the rectangle inside the focused button, nowhere else.
    Type(VK_TAB);
    ASSERT_EQ(FocusedId(), 11);
    const ViewPicture focused = Capture();
    const RECT inButton = m_view.FindChildByCmdID(11)->GetRect();
    EXPECT_GT(focused.CountDifferences(untouched, inButton), 40);
    EXPECT_EQ(focused.CountDifferences(untouched), focused.CountDifferences(untouched, inButton));

    // It goes with the keyboard focus of the window.
    ::SetFocus(m_parent);
    PumpMessagesFor(50);
    EXPECT_EQ(Capture().CountDifferences(untouched), 0);
    ::SetFocus(m_view);
    PumpMessagesFor(50);
    EXPECT_EQ(Capture().CountDifferences(untouched), focused.CountDifferences(untouched));

    // And with the focus to the next element.
    Type(VK_TAB);
    EXPECT_EQ(Capture().CountDifferences(untouched, inButton), 0);
}

} // namespace
