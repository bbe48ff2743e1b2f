#pragma once

#include "skin/core/VxScale.h"
#include "skin/core/VxWinTypes.h"

// The position grammar of layout elements and the arithmetic that turns a
// position into a rectangle inside a container. No window or GDI calls here.
//
// A "pos" text is up to four comma-separated items: x, y of the top-left
// corner and, optionally, x, y of the bottom-right corner. Each item is a
// decimal offset, optionally prefixed by '|' (from the centre) and then '-'
// (towards the near edge when centred, from the far edge otherwise):
// "5,5", "-66,0", "80,20,-0,40", "|-50,10".

// Position flags of an element: the width and height modes and how a
// container treats the element.
constexpr DWORD kVxWidthFixed = 0x001;
constexpr DWORD kVxWidthAuto = 0x002;
constexpr DWORD kVxWidthFull = 0x004;
constexpr DWORD kVxWidthModeMask = 0x007;
constexpr DWORD kVxHeightFixed = 0x010;
constexpr DWORD kVxHeightAuto = 0x020;
constexpr DWORD kVxHeightFull = 0x040;
constexpr DWORD kVxHeightModeMask = 0x070;
constexpr DWORD kVxFlow = 0x100;
constexpr DWORD kVxFloat = 0x200;

// Every coordinate the layout computes is kept within this bound, so that no
// sum of coordinates, widths and margins overflows and GDI accepts them all.
// Real layouts stay many orders of magnitude below it.
constexpr int kVxCoordinateLimit = 0x07FFFFFF;

// Clamps a coordinate or extent computed in 64 bits into the layout's range.
int VxClampCoordinate(long long value);

struct VxPosItem
{
    bool centre;
    bool farEdge;
    int value;

    // The coordinate of this item along an axis that starts at origin and
    // is extent long (device pixels); the item's value is in logical pixels.
    int Resolve(int origin, int extent, const VxScale& scale = VxScale()) const;
};

struct VxPosition
{
    // 0, 2 or 4; any other number of items in a text is not kept.
    int count = 0;
    VxPosItem items[4] = {};

    // Parses a "pos" text. An empty (or null) text yields false and leaves
    // the position as it was; otherwise the position is replaced, with a
    // count of 0 when the text did not hold two or four items.
    bool Parse(const char* text);

    bool HasCorner() const { return count == 2 || count == 4; }

    // The top-left corner inside the inner rectangle; the inner rectangle's
    // own top-left without items.
    POINT TopLeft(const RECT& inner, const VxScale& scale = VxScale()) const;

    // With four items: the size of the rectangle they span, measured with
    // origin 0 and the given extents. A far corner that resolves before the
    // near one gives a negative width or height.
    SIZE Span(SIZE extent, const VxScale& scale = VxScale()) const;
};

// The rectangle of a placed element: its top-left corner, the space offered
// by the container, the size the element measured and its width and height
// modes (with the fixed sizes they refer to).
RECT VxPlaceRect(POINT topLeft, SIZE offered, SIZE measured, DWORD positionFlags, SIZE fixed);

// The rectangle moved in by dx on the left and right and dy at the top and
// bottom, within the coordinate range.
RECT VxDeflateRect(const RECT& rect, int dx, int dy);

inline int VxRectWidth(const RECT& rect)
{
    return VxClampCoordinate(static_cast<long long>(rect.right) - rect.left);
}

inline int VxRectHeight(const RECT& rect)
{
    return VxClampCoordinate(static_cast<long long>(rect.bottom) - rect.top);
}
