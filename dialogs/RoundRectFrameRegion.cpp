#include "dialogs/RoundRectFrameRegion.h"

#include "skin/core/GdiHandles.h"

HRGN CreateRoundRectFrameRegion(const RECT& client)
{
    const int height = client.bottom - client.top;
    const HRGN frame =
        ::CreateRectRgn(client.left, client.top + 2, client.right, client.bottom - 2);

    // The top row, two pixels short at each end, and its mirror at the bottom.
    GdiObject<HRGN> row(
        ::CreateRectRgn(client.left + 2, client.top, client.right - 2, client.top + 1));
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    ::OffsetRgn(row.get(), 0, height - 1);
    ::CombineRgn(frame, frame, row.get(), RGN_OR);

    // The second row, one pixel short at each end, and its mirror.
    row.reset(::CreateRectRgn(client.left + 1, client.top + 1, client.right - 1, client.top + 2));
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    ::OffsetRgn(row.get(), 0, height - 3);
    ::CombineRgn(frame, frame, row.get(), RGN_OR);
    return frame;
}
