#pragma once

// How far the clock was corrected, told in words. No platform types, so that
// it builds and is tested anywhere.

#include <string>

// The sentence for a correction of 'seconds' (positive: the clock was moved
// forward, so it was slow), in its largest unit and the next one down,
// rounded to the smaller: "本机时间慢了 3 天 2 小时", "本机时间快了 1.2 秒".
// Under half a second: "本机时间误差不到 0.5 秒". Empty for a value that is
// not a number.
std::wstring DescribeClockCorrection(double seconds);
