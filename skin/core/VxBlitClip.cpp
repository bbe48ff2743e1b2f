/*
 * Clips one axis of a copy to the source bounds [0, sourceLimit) and moves the target ends in
 * proportion. It uses 64-bit arithmetic and rejects empty results or results that do not fit int
 * coordinates.
 */
#include "skin/core/VxBlitClip.h"

#include <algorithm>
#include <climits>

namespace {

bool FitsInt(long long value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

} // namespace

bool ClipBlitAxis(VxBlitAxis& axis, long long sourceLimit)
{
    if (axis.sourceLength <= 0 || axis.targetLength <= 0 || sourceLimit <= 0)
        return false;
    const long long begin = std::max(axis.source, 0LL);
    const long long end = std::min(axis.source + axis.sourceLength, sourceLimit);
    if (begin >= end)
        return false;

    const auto targetAt = [&](long long source) {
        return axis.target + (source - axis.source) * axis.targetLength / axis.sourceLength;
    };
    // Example: source -5, length 20, target 100, length 40, limit 10 gives begin 0 and end 10, so
    // the target runs from 100 + 5*40/20 = 110 to 100 + 15*40/20 = 130, and the axis becomes {0,
    // 10, 110, 20}.
    const long long targetBegin = targetAt(begin);
    const long long targetEnd = targetAt(end);
    if (targetBegin >= targetEnd || !FitsInt(targetBegin) || !FitsInt(targetEnd))
        return false;

    axis = VxBlitAxis{begin, end - begin, targetBegin, targetEnd - targetBegin};
    return true;
}
