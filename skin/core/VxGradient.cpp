/*
 * Fills a rectangle with a two-colour gradient through GradientFill, looked up once by name in the
 * system copy of msimg32.dll.
 */
#include "skin/core/VxGradient.h"

#include "platform/SystemLibrary.h"

namespace {

using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// msimg32.dll from the system folder only, loaded once and kept for the life
// of the process.
class MsImg32
{
public:
    GradientFillProc GradientFill() const { return m_gradientFill; }

private:
    CSystemLibrary m_library{L"msimg32.dll"};
    // Member initialisers run in declaration order, so m_library is loaded before this lookup
    // runs.
    GradientFillProc m_gradientFill = m_library.Proc<GradientFillProc>("GradientFill");
};

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color)
{
    // TRIVERTEX channels are 16-bit; each byte goes into the high byte, so 0xFF becomes 0xFF00.
    // Alpha is 0.
    return TRIVERTEX{x,
                     y,
                     static_cast<COLOR16>(GetRValue(color) << 8),
                     static_cast<COLOR16>(GetGValue(color) << 8),
                     static_cast<COLOR16>(GetBValue(color) << 8),
                     0};
}

} // namespace

void VxGradientFill(HDC dc, const RECT& band, COLORREF from, COLORREF to, bool vertical)
{
    if (::IsRectEmpty(&band))
        return;
    // Loaded on the first non-empty fill, then kept for the rest of the process.
    static const MsImg32 library;
    const GradientFillProc gradientFill = library.GradientFill();
    if (gradientFill == nullptr)
        return;
    TRIVERTEX vertices[] = {Vertex(band.left, band.top, from), Vertex(band.right, band.bottom, to)};
    // One rectangle joins vertex 0 (top-left, 'from') and vertex 1 (bottom-right, 'to').
    GRADIENT_RECT mesh{0, 1};
    gradientFill(dc, vertices, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}
