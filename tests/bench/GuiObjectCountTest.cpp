#include "bench/GuiObjectCount.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

namespace {

GuiObjectCount CountOurs()
{
    return CountGuiObjects(::GetCurrentProcess(), ::GetCurrentProcessId());
}

struct ObjectsMade
{
    const char* what;
    // Makes some objects; the returned action destroys them again.
    std::function<std::function<void()>()> make;
    long gdiAdded;
    long userAdded;
};

// Ten objects of each kind this program's windows use, and one window.
const ObjectsMade kCases[] = {
    {"brushes",
     [] {
         std::vector<HBRUSH> brushes;
         for (int i = 0; i < 10; ++i)
             brushes.push_back(::CreateSolidBrush(RGB(i, 0, 0)));
         return std::function<void()>([brushes] {
             for (HBRUSH brush : brushes)
                 ::DeleteObject(brush);
         });
     },
     10, 0},
    {"bitmaps",
     [] {
         std::vector<HBITMAP> bitmaps;
         for (int i = 0; i < 10; ++i)
             bitmaps.push_back(::CreateBitmap(4, 4, 1, 32, nullptr));
         return std::function<void()>([bitmaps] {
             for (HBITMAP bitmap : bitmaps)
                 ::DeleteObject(bitmap);
         });
     },
     10, 0},
    {"fonts",
     [] {
         std::vector<HFONT> fonts;
         for (int i = 0; i < 10; ++i)
             fonts.push_back(::CreateFontW(12 + i, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                           DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
         return std::function<void()>([fonts] {
             for (HFONT font : fonts)
                 ::DeleteObject(font);
         });
     },
     10, 0},
    {"a window",
     [] {
         const HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                               nullptr, nullptr, nullptr);
         return std::function<void()>([window] { ::DestroyWindow(window); });
     },
     0, 1},
};

// The counts follow what the process makes and destroys: a leak shows as growth.
TEST(GuiObjectCount, FollowsObjectsMadeAndDestroyed)
{
    // A thread's first window brings the thread's input-method window with it;
    // a window of our own for the whole test keeps that one out of the counts.
    const HWND resident = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                            nullptr, nullptr, nullptr);
    ASSERT_NE(resident, nullptr);
    for (const ObjectsMade& objects : kCases) {
        SCOPED_TRACE(objects.what);
        const GuiObjectCount before = CountOurs();
        ASSERT_GE(before.gdiObjects, 0);
        ASSERT_GE(before.userObjects, 0);

        const std::function<void()> destroy = objects.make();
        const GuiObjectCount during = CountOurs();
        destroy();
        const GuiObjectCount after = CountOurs();

        EXPECT_EQ(during.gdiObjects - before.gdiObjects, objects.gdiAdded);
        EXPECT_EQ(during.userObjects - before.userObjects, objects.userAdded);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
        EXPECT_EQ(after.userObjects, before.userObjects);
    }
    ::DestroyWindow(resident);
}

} // namespace
