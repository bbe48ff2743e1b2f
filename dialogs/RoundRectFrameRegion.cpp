#include "dialogs/RoundRectFrameRegion.h"

#include "skin/core/GdiHandles.h"

HRGN CreateRoundRectFrameRegion(const RECT& client, const VxScale& scale)
{
    const int height = client.bottom - client.top;
    const int one = scale.Px(1);
    const int two = scale.Px(2);
    const HRGN frame =
        ::CreateRectRgn(client.left, client.top + two, client.right, client.bottom - two);

    // The top row, two pixels short at each end, and its mirror at the bottom.
    GdiObject<HRGN> row(
        ::CreateRectRgn(client.left + two, client.top, client.right - two, client.top + one));
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    ::OffsetRgn(row.get(), 0, height - one);
    ::CombineRgn(frame, frame, row.get(), RGN_OR);

    // The second row, one pixel short at each end, and its mirror.
    row.reset(
        ::CreateRectRgn(client.left + one, client.top + one, client.right - one, client.top + two));
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    ::OffsetRgn(row.get(), 0, height - two - one);
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    return frame;
}
