#include "dialogs/ClockCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A number and its unit, then the next unit down unless it is zero.
std::wstring InUnits(uint64_t large, const wchar_t* largeUnit, uint64_t small,
                     const wchar_t* smallUnit)
{
    std::wstring text = std::to_wstring(large) + L" " + largeUnit;
    if (small != 0)
        text += L" " + std::to_wstring(small) + L" " + smallUnit;
    return text;
}

std::wstring Amount(double seconds)
{
    // Rounded to the smallest unit shown, before the unit is chosen, so that
    // 59.96 s reads as 1 minute rather than 60.0 seconds.
    const double tenths = std::round(seconds * 10.0);
    if (tenths < 600.0) {
        const uint64_t whole = static_cast<uint64_t>(tenths);
        return std::to_wstring(whole / 10) + L"." + std::to_wstring(whole % 10) + L" 秒";
    }
    const uint64_t wholeSeconds = static_cast<uint64_t>(std::round(seconds));
    if (wholeSeconds < 3600)
        return InUnits(wholeSeconds / 60, L"分钟", wholeSeconds % 60, L"秒");
    const uint64_t minutes = static_cast<uint64_t>(std::round(seconds / 60.0));
    if (minutes < 24 * 60)
        return InUnits(minutes / 60, L"小时", minutes % 60, L"分钟");
    const uint64_t hours = static_cast<uint64_t>(std::round(seconds / 3600.0));
    return InUnits(hours / 24, L"天", hours % 24, L"小时");
}

} // namespace

std::wstring DescribeClockCorrection(double seconds)
{
    // A value that is not a number says nothing; anything this program can
    // set lies within a few hundred years, far below the limit held here.
    if (!std::isfinite(seconds))
        return std::wstring();
    const double size = std::min(std::fabs(seconds), 1e18);
    if (size < 0.5)
        return L"本机时间误差不到 0.5 秒";
    return (seconds > 0 ? L"本机时间慢了 " : L"本机时间快了 ") + Amount(size);
}
