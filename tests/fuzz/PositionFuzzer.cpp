// "pos" texts of layouts and the placement arithmetic behind them: whatever
// the text, the container's geometry and the display scale, every coordinate
// stays within the layout's range.
#include "skin/core/VxPosition.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool InRange(long value)
{
    return value >= -kVxCoordinateLimit && value <= kVxCoordinateLimit;
}

void CheckRect(const RECT& rect)
{
    FUZZ_CHECK(InRange(rect.left) && InRange(rect.top) && InRange(rect.right) &&
               InRange(rect.bottom));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The container's inner rectangle is itself a product of the layout.
    const RECT inner = {
        VxClampCoordinate(input.Take<int32_t>()), VxClampCoordinate(input.Take<int32_t>()),
        VxClampCoordinate(input.Take<int32_t>()), VxClampCoordinate(input.Take<int32_t>())};
    const SIZE measured = {input.Take<int32_t>(), input.Take<int32_t>()};
    const SIZE fixed = {input.Take<int32_t>(), input.Take<int32_t>()};
    const DWORD flags = input.Take<uint16_t>();
    const int dx = input.Take<int32_t>();
    const int dy = input.Take<int32_t>();
    const VxScale scale(input.Take<uint16_t>());
    const std::string text = input.RestAsText();

    VxPosition position;
    const bool parsed = position.Parse(text.c_str());
    FUZZ_CHECK(parsed == (text.c_str()[0] != '\0'));
    FUZZ_CHECK(position.count == 0 || position.count == 2 || position.count == 4);

    const POINT topLeft = position.TopLeft(inner, scale);
    FUZZ_CHECK(InRange(topLeft.x) && InRange(topLeft.y));
    const SIZE offered = {VxRectWidth(inner), VxRectHeight(inner)};
    const SIZE extent = position.count == 4 ? position.Span(offered, scale) : measured;
    const RECT placed = VxPlaceRect(topLeft, offered, extent, flags, scale.Px(fixed));
    CheckRect(placed);
    if (flags & kVxWidthFull)
        FUZZ_CHECK(placed.right >= placed.left);
    if (flags & kVxHeightFull)
        FUZZ_CHECK(placed.bottom >= placed.top);
    CheckRect(VxDeflateRect(placed, scale.Px(dx), scale.Px(dy)));
    return 0;
}
