/*
 * Helpers the dialog tests share for driving a skinned dialog view through synthetic mouse and key
 * messages sent to its window, and for checking the clock texts it shows against the system clock.
 * Elements are found by command id, and their view-relative rectangles are mapped to the screen
 * for capture. Times are compared as FILETIME counts of 100 ns ticks.
 */
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>

const wchar_t kDialogTitle[] = L"时间同步";

CVxWindow* Element(CVxDialogView& view, UINT id)
{
    CVxWindow* element = view.FindChildByCmdID(static_cast<int>(id));
    // EXPECT, not ASSERT, because this function returns a value: the test is marked failed and
    // null is returned.
    EXPECT_NE(element, nullptr) << "no element " << id;
    return element;
}

ScreenPixels CaptureElement(CVxDialogView& view, UINT id)
{
    RECT rect = Element(view, id)->GetRect();
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return ScreenPixels(rect);
}

void ClickAt(HWND view, POINT point)
{
    const LPARAM where = MAKELPARAM(point.x, point.y);
    ::SendMessageW(view, WM_MOUSEMOVE, 0, where);
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::SendMessageW(view, WM_LBUTTONUP, 0, where);
}

void Click(CVxDialogView& view, UINT id)
{
    const RECT& rect = Element(view, id)->GetRect();
    // For a rectangle 10,20 to 110,50 the click lands at 60,35.
    ClickAt(view, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void PressKey(HWND window, WPARAM key)
{
    ::SendMessageW(window, WM_KEYDOWN, key, 1);
    ::SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

namespace {

struct OwnedSearch
{
    HWND owner;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<OwnedSearch*>(data);
    if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == search->owner)
        search->found.push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> OwnedWindows(HWND owner)
{
    OwnedSearch search{owner, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ViewOf(HWND host)
{
    return ::GetDlgItem(host, static_cast<int>(kVxDialogViewId));
}

bool ParseTimeText(const std::wstring& text, SYSTEMTIME& time)
{
    int year, month, day, hour, minute, second;
    wchar_t rest;
    // The trailing %lc takes one more character: 6 fields means the text ended after the seconds,
    // 7 means something followed.
    if (std::swscanf(text.c_str(), L"%4d年%2d月%2d日 %2d:%2d:%2d%lc", &year, &month, &day, &hour,
                     &minute, &second, &rest) != 6)
        return false;
    // Zeroed so that milliseconds and day of week are 0.
    time = SYSTEMTIME{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    // Rejects short forms the %2d fields still accept, such as one-digit fields: the full form is
    // exactly 20 characters.
    return text.size() == 20;
}

namespace {

LONGLONG Ticks100ns(const SYSTEMTIME& time)
{
    FILETIME fileTime{};
    ::SystemTimeToFileTime(&time, &fileTime);
    return static_cast<LONGLONG>((ULONGLONG(fileTime.dwHighDateTime) << 32) |
                                 fileTime.dwLowDateTime);
}

SYSTEMTIME PlusDays(FILETIME time, int days)
{
    ULONGLONG ticks = (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // One day is 86400 × 10^7 ticks; negative days wrap as unsigned, and the wrapped addition
    // subtracts.
    ticks += ULONGLONG(days) * 86400ULL * 10000000ULL;
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    SYSTEMTIME result{};
    ::FileTimeToSystemTime(&time, &result);
    return result;
}

} // namespace

double SecondsBetween(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return static_cast<double>(Ticks100ns(b) - Ticks100ns(a)) / 1e7;
}

SYSTEMTIME LocalNowPlusDays(int days)
{
    FILETIME now;
    FILETIME local;
    ::GetSystemTimeAsFileTime(&now);
    ::FileTimeToLocalFileTime(&now, &local);
    return PlusDays(local, days);
}

SYSTEMTIME UtcNowPlusDays(int days)
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return PlusDays(now, days);
}
