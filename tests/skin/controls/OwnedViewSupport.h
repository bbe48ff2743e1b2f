#pragma once

#include "skin/controls/VxControls.h"
#include "skin/core/VxDialogView.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"

#include "tests/skin/core/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What the owner of a dialog view heard from it: the tab controls' questions
// (answered with 'refuseSelection'), the real windows' new rectangles, the
// presses and clicks, and the keys the view passed on.
struct ViewOwnerLog
{
    bool refuseSelection = false;
    std::vector<VxTabSelChangingNotify> selChanging;
    std::vector<VxRealWndResizedNotify> resized;
    std::vector<UINT> commands;
    std::vector<UINT> presses;
    std::vector<WPARAM> keys;
};

// A native window as an owner would put into a layout: a child of the view
// with a control id, filled with one colour, counting how often it was moved
// or sized.
class OwnedChildWindow
{
public:
    OwnedChildWindow(HWND view, int id, COLORREF color, bool visible = false);
    ~OwnedChildWindow();
    OwnedChildWindow(const OwnedChildWindow&) = delete;
    OwnedChildWindow& operator=(const OwnedChildWindow&) = delete;

    HWND Handle() const { return m_window; }
    // The window's rectangle in the view's client coordinates.
    RECT RectInView() const;
    // Whether the window itself is shown (its parents may not be).
    bool IsVisible() const { return (::GetWindowLongW(m_window, GWL_STYLE) & WS_VISIBLE) != 0; }
    int PositionChanges() const { return m_positionChanges; }
    void Destroy();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HBRUSH m_brush = nullptr;
    int m_positionChanges = 0;
};

// A dialog view over a pop-up parent that logs what the view tells it. The
// parent is shown only where a test reads the display.
class OwnedView : public testing::Test
{
protected:
    // Loads the skin and style tables the test names, registers the
    // controls, loads the layer and creates the view at width x height.
    void Open(const char* skins, const char* styles, const char* layer, int width, int height);
    void TearDown() override;

    // A left click at a point of the view, as the mouse would give it.
    void Click(int x, int y);
    void MouseMove(int x, int y);
    void ShowOnDisplay();

    HWND m_parent = nullptr;
    CVxDialogView m_view;
    ViewOwnerLog m_log;
};
