/*
 * Implements the position grammar and the rectangle arithmetic built on it. Parse fills up to four
 * items, VxPosItem::Resolve turns one item into a coordinate along an axis, TopLeft uses items 0
 * and 1, and Span uses all four. Every sum is done in 64 bits and clamped by VxClampCoordinate, so
 * results stay within plus or minus kVxCoordinateLimit.
 */
#include "skin/core/VxPosition.h"

#include "skin/core/VxValueParsers.h"

#include <algorithm>

int VxClampCoordinate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -kVxCoordinateLimit, kVxCoordinateLimit));
}

int VxPosItem::Resolve(int origin, int extent, const VxScale& scale) const
{
    // The value is converted to device pixels before it is added to device-pixel origins.
    const int value = scale.Px(this->value);
    // A centred item sits at the axis middle plus or minus the value. For origin 10, extent 200
    // and "|-50": 10 + 100 - 50 = 60.
    if (centre)
        return VxClampCoordinate(static_cast<long long>(origin) + extent / 2 +
                                 (farEdge ? -static_cast<long long>(value) : value));
    // Counted back from the far end: "-66" on an axis of 300 from 0 gives 234, and "-0" gives the
    // far edge itself.
    if (farEdge)
        return VxClampCoordinate(static_cast<long long>(origin) + extent - value);
    return VxClampCoordinate(static_cast<long long>(origin) + value);
}

bool VxPosition::Parse(const char* text)
{
    if (!text || !*text)
        return false;

    // The position is only reset after the empty-text check, which is why empty text leaves it
    // unchanged.
    count = 0;
    const char* item = text;
    // At most four items are read; text after a fourth comma is ignored.
    while (count < 4) {
        VxPosItem& parsed = items[count++];
        // Each item is cleared so that flags from an earlier parse do not linger.
        parsed = {};
        const char* p = item;
        if (*p == '|') {
            parsed.centre = true;
            ++p;
        }
        if (*p == '-') {
            parsed.farEdge = true;
            ++p;
        }
        parsed.value = ParseDecimal(p);

        // The comma is searched for from after the prefixes, independently of how far ParseDecimal
        // read.
        const char* comma = p;
        while (*comma && *comma != ',')
            ++comma;
        if (!*comma)
            break;
        item = comma + 1;
    }
    // One or three items give a count of 0, but the call still reports success, and TopLeft then
    // falls back to the inner rectangle's corner.
    if (!HasCorner())
        count = 0;
    return true;
}

POINT VxPosition::TopLeft(const RECT& inner, const VxScale& scale) const
{
    if (!HasCorner())
        return {inner.left, inner.top};
    return {items[0].Resolve(inner.left, VxRectWidth(inner), scale),
            items[1].Resolve(inner.top, VxRectHeight(inner), scale)};
}

SIZE VxPosition::Span(SIZE extent, const VxScale& scale) const
{
    // Span reads items 2 and 3 whatever the count. For "80,20,-0,40" in 300 x 100, the width is
    // 300 - 80 = 220 and the height is 40 - 20 = 20.
    return {VxClampCoordinate(static_cast<long long>(items[2].Resolve(0, extent.cx, scale)) -
                              items[0].Resolve(0, extent.cx, scale)),
            VxClampCoordinate(static_cast<long long>(items[3].Resolve(0, extent.cy, scale)) -
                              items[1].Resolve(0, extent.cy, scale))};
}

RECT VxPlaceRect(POINT topLeft, SIZE offered, SIZE measured, DWORD positionFlags, SIZE fixed)
{
    const long long x = topLeft.x;
    const long long y = topLeft.y;
    // The measured size is the default; the mode flags below may replace the right or bottom edge.
    RECT rect = {VxClampCoordinate(x), VxClampCoordinate(y), VxClampCoordinate(x + measured.cx),
                 VxClampCoordinate(y + measured.cy)};

    // Full wins over fixed when both bits are set, and max keeps the right edge from landing left
    // of the left one when the offered width is smaller than it.
    if (positionFlags & kVxWidthFull)
        rect.right = std::max<LONG>(rect.left, VxClampCoordinate(x + offered.cx));
    else if (positionFlags & kVxWidthFixed)
        rect.right = VxClampCoordinate(static_cast<long long>(rect.left) + fixed.cx);

    if (positionFlags & kVxHeightFull)
        rect.bottom = std::max<LONG>(rect.top, VxClampCoordinate(y + offered.cy));
    else if (positionFlags & kVxHeightFixed)
        rect.bottom = VxClampCoordinate(static_cast<long long>(rect.top) + fixed.cy);
    return rect;
}

RECT VxDeflateRect(const RECT& rect, int dx, int dy)
{
    // A negative dx or dy grows the rectangle; a rectangle narrower than twice dx comes out with
    // right before left.
    return {VxClampCoordinate(static_cast<long long>(rect.left) + dx),
            VxClampCoordinate(static_cast<long long>(rect.top) + dy),
            VxClampCoordinate(static_cast<long long>(rect.right) - dx),
            VxClampCoordinate(static_cast<long long>(rect.bottom) - dy)};
}
