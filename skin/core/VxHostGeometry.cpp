/*
 * Pure arithmetic for the host window: the client rectangle on a resize, the maximised and
 * tracking limits, and the class style. Sums and differences are worked out in long long and
 * clamped into the coordinate range.
 */
#include "skin/core/VxHostGeometry.h"

#include "skin/core/VxPosition.h"

#include <algorithm>

namespace {

// |a - b|, kept within the range of coordinates.
LONG Distance(LONG a, LONG b)
{
    // Widened first, so that even a difference of extreme LONG values cannot overflow.
    const long long difference = static_cast<long long>(a) - b;
    return VxClampCoordinate(difference < 0 ? -difference : difference);
}

} // namespace

bool VxHostClientRect(const RECT& base, const WINDOWPOS& pos, SIZE minimum, RECT& client)
{
    if ((pos.flags & SWP_NOSIZE) != 0)
        return false;
    LONG left = base.left;
    LONG top = base.top;
    // Under SWP_NOMOVE the window keeps its old top-left corner.
    if ((pos.flags & SWP_NOMOVE) == 0) {
        left = pos.x;
        top = pos.y;
    }
    client.left = left;
    client.top = top;
    // pos.cx 200 with a minimum width of 300 gives a width of 300.
    client.right =
        VxClampCoordinate(static_cast<long long>(left) + std::max<long long>(pos.cx, minimum.cx));
    client.bottom =
        VxClampCoordinate(static_cast<long long>(top) + std::max<long long>(pos.cy, minimum.cy));
    return true;
}

void VxHostMaxInfo(bool resizable, SIZE layerSize, const MONITORINFO& monitor, MINMAXINFO& info)
{
    // A work area that starts 40 px below the monitor top gives ptMaxPosition.y = 40. A fixed
    // layer gets position 0, 0 and its own size.
    const RECT target = resizable ? monitor.rcWork : RECT{0, 0, layerSize.cx, layerSize.cy};
    const RECT origin = resizable ? monitor.rcMonitor : RECT{0, 0, 0, 0};
    info.ptMaxPosition = {Distance(target.left, origin.left), Distance(target.top, origin.top)};
    info.ptMaxSize = {Distance(target.right, target.left), Distance(target.bottom, target.top)};
    info.ptMaxTrackSize = info.ptMaxSize;
}

UINT VxHostClassStyle(DWORD version)
{
    // GetVersion keeps the major version in the low byte and the minor in the high byte of the low
    // word.
    const DWORD major = LOBYTE(LOWORD(version));
    const DWORD minor = HIBYTE(LOWORD(version));
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // 5.0 gets no shadow; 5.1 and 6.0 do.
    if (major > 5 || (major == 5 && minor != 0))
        style |= CS_DROPSHADOW;
    return style;
}
