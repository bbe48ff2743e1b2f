/*
 * Checks the helpers that turn a layer element's attributes into host window settings and that
 * answer the host's sizing messages. ReadLayerSettings reads small TinyXML documents, and its
 * style, extended style, resizable flag, title and sizes are compared with tables of expected
 * values. VxHostClientRect, VxHostMaxInfo and VxHostClassStyle are called directly with hand-built
 * WINDOWPOS, MONITORINFO and version words, so no window is created.
 */
#include "skin/core/VxHostGeometry.h"
#include "skin/core/VxLayerSettings.h"

#include "tests/skin/core/RectCompare.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

TEST(LayerSettings, SwitchesBuildTheHostStyles)
{
    struct Case
    {
        const char* attributes;
        DWORD style;
        DWORD exStyle;
        bool resizable;
    };
    // The defaults are a popup with system menu and minimise box, plus both edge extended styles;
    // each switch adds to these or replaces part of them.
    const DWORD popup = WS_POPUP | WS_SYSMENU;
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD edges = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    const DWORD sizing = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The rows show the rules: child replaces the popup pair with the child clipping styles,
    // resize adds the thick frame and maximise box, and noborder swaps the edge styles for tool
    // window and topmost; the last row shows that negative numbers and numbers followed by letters
    // still count as on.
    const Case cases[] = {
        {"", popup | WS_MINIMIZEBOX, edges, false},
        {R"(appwin="1")", popup | WS_MINIMIZEBOX, WS_EX_APPWINDOW | edges, false},
        {R"(child="1")", child | WS_MINIMIZEBOX, edges, false},
        {R"(resize="2")", popup | sizing, edges, true},
        {R"(noborder="1")", popup | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, false},
        {R"(appwin="1" child="1" resize="1" noborder="1")", child | sizing,
         WS_EX_APPWINDOW | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true},
        // Zero, and values that do not begin with a number, keep the defaults.
        {R"(appwin="0" child="x1" resize="" noborder=" ")", popup | WS_MINIMIZEBOX, edges, false},
        {R"(resize="-1" child="7abc")", child | sizing, edges, true},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        document.Parse(("<layer " + std::string(c.attributes) + "/>").c_str(), nullptr,
                       TIXML_ENCODING_UTF8);
        ASSERT_NE(document.RootElement(), nullptr) << c.attributes;
        const VxLayerSettings settings = ReadLayerSettings(*document.RootElement());
        EXPECT_EQ(settings.style, c.style) << c.attributes;
        EXPECT_EQ(settings.exStyle, c.exStyle) << c.attributes;
        EXPECT_EQ(settings.resizable, c.resizable) << c.attributes;
    }
}

TEST(LayerSettings, TitleAndSizesAreRead)
{
    TiXmlDocument document;
    // Height "310px" reads its leading digits as 310, min_width keeps its sign, and min_height
    // "big" gives 0; the UTF-8 bytes of the title come back as the wide string below.
    document.Parse("<layer title=\"\xE6\x97\xB6\xE9\x97\xB4 ok\" width=\"490\" height=\"310px\" "
                   "min_width=\"-3\" min_height=\"big\"/>",
                   nullptr, TIXML_ENCODING_UTF8);
    const VxLayerSettings settings = ReadLayerSettings(*document.RootElement());
    EXPECT_EQ(settings.title, L"\u65F6\u95F4 ok");
    EXPECT_EQ(settings.width, 490);
    EXPECT_EQ(settings.height, 310);
    EXPECT_EQ(settings.minWidth, -3);
    EXPECT_EQ(settings.minHeight, 0);
}

TEST(HostGeometry, TheWholeWindowIsClientAreaNeverBelowTheMinimumSize)
{
    struct Case
    {
        const char* what;
        WINDOWPOS pos;
        SIZE minimum;
        bool changed;
        RECT client;
    };
    const RECT base = {100, 50, 300, 150};
    // With SWP_NOMOVE the base's left and top (100, 50) are kept and the new size is added, giving
    // 500, 350; in "minimum" the width 50 is raised to 240 while the height 500, already above
    // 145, stays; with SWP_NOSIZE the call returns false and the zeroed rectangle is left alone.
    const Case cases[] = {
        {"move and size",
         {nullptr, nullptr, 10, 20, 400, 300, 0},
         {0, 0},
         true,
         {10, 20, 410, 320}},
        {"size only",
         {nullptr, nullptr, 10, 20, 400, 300, SWP_NOMOVE},
         {0, 0},
         true,
         {100, 50, 500, 350}},
        {"minimum", {nullptr, nullptr, 0, 0, 50, 500, 0}, {240, 145}, true, {0, 0, 240, 500}},
        {"no size change", {nullptr, nullptr, 0, 0, 50, 50, SWP_NOSIZE}, {240, 145}, false, {}},
        {"huge",
         {nullptr, nullptr, 0x7FFFFFF0, 0, 0x7FFFFFF0, 0, 0},
         {0, 0},
         true,
         {0x7FFFFFF0, 0, 0x07FFFFFF, 0}},
    };
    for (const Case& c : cases) {
        RECT client = {};
        EXPECT_EQ(VxHostClientRect(base, c.pos, c.minimum, client), c.changed) << c.what;
        EXPECT_EQ(client, c.client) << c.what;
    }
}

TEST(HostGeometry, AResizableLayerMaximisesOntoTheWorkAreaAFixedOneKeepsItsSize)
{
    MONITORINFO monitor{sizeof(monitor)};
    monitor.rcMonitor = {-1024, 0, 0, 768};
    monitor.rcWork = {-1024, 30, 0, 740};

    MINMAXINFO info = {};
    info.ptMinTrackSize = {11, 12};
    // Resizable: the maximised position is the work area's offset inside the monitor (0, 30), and
    // both maximum sizes are the work area, 1024 by 710; the minimum track size keeps the 11 it
    // was given.
    VxHostMaxInfo(true, SIZE{490, 310}, monitor, info);
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 30);
    EXPECT_EQ(info.ptMaxSize.x, 1024);
    EXPECT_EQ(info.ptMaxSize.y, 710);
    EXPECT_EQ(info.ptMaxTrackSize.x, 1024);
    EXPECT_EQ(info.ptMaxTrackSize.y, 710);
    EXPECT_EQ(info.ptMinTrackSize.x, 11);

    // Fixed: the position is the monitor origin and the layer's own size is the maximum.
    VxHostMaxInfo(false, SIZE{490, 310}, monitor, info);
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 0);
    EXPECT_EQ(info.ptMaxSize.x, 490);
    EXPECT_EQ(info.ptMaxTrackSize.y, 310);

    // Negative or extreme layer sizes give distances, never overflows.
    VxHostMaxInfo(false, SIZE{-50, -2147483647 - 1}, monitor, info);
    EXPECT_EQ(info.ptMaxSize.x, 50);
    EXPECT_GT(info.ptMaxSize.y, 0);
}

TEST(HostGeometry, TheDropShadowComesWithVersionFiveOneAndLater)
{
    const UINT plain = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // Versions compare by major then minor: 4.10 stays plain although its minor number exceeds
    // 5.1's, and bits set above the low word, as in the 6.0 row, do not change the result.
    EXPECT_EQ(VxHostClassStyle(MAKEWORD(5, 0)), plain);
    EXPECT_EQ(VxHostClassStyle(MAKEWORD(4, 10)), plain);
    EXPECT_EQ(VxHostClassStyle(MAKEWORD(5, 1)), plain | CS_DROPSHADOW);
    EXPECT_EQ(VxHostClassStyle(MAKEWORD(6, 0) | 0x23F00000), plain | CS_DROPSHADOW);
    EXPECT_EQ(VxHostClassStyle(MAKEWORD(10, 0)), plain | CS_DROPSHADOW);
}

} // namespace
