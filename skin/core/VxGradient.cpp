#include "skin/core/VxGradient.h"

namespace {

using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// msimg32.dll, loaded once and kept for the life of the process.
class MsImg32
{
public:
    MsImg32() : m_library(::LoadLibraryW(L"msimg32.dll"))
    {
        if (m_library != nullptr)
            m_gradientFill = reinterpret_cast<GradientFillProc>(
                reinterpret_cast<void*>(::GetProcAddress(m_library, "GradientFill")));
    }
    ~MsImg32()
    {
        if (m_library != nullptr)
            ::FreeLibrary(m_library);
    }
    MsImg32(const MsImg32&) = delete;
    MsImg32& operator=(const MsImg32&) = delete;

    GradientFillProc GradientFill() const { return m_gradientFill; }

private:
    HMODULE m_library;
    GradientFillProc m_gradientFill = nullptr;
};

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color)
{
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
    static const MsImg32 library;
    const GradientFillProc gradientFill = library.GradientFill();
    if (gradientFill == nullptr)
        return;
    TRIVERTEX vertices[] = {Vertex(band.left, band.top, from), Vertex(band.right, band.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    gradientFill(dc, vertices, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}
