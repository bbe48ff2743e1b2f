/*
 * Copies a screen rectangle once and reads it back. The constructor BitBlts it from the screen
 * into a compatible bitmap, converts that with GetDIBits into 32-bit rows in m_pixels, then frees
 * the GDI objects. Pixel and CountNear only read that copy.
 */
#include "ScreenPixels.h"

#include <cstdlib>

ScreenPixels::ScreenPixels(const RECT& screenRect)
    : m_width(screenRect.right - screenRect.left), m_height(screenRect.bottom - screenRect.top),
      m_pixels(static_cast<size_t>(m_width) * m_height)
{
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, m_width, m_height);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, m_width, m_height, screen, screenRect.left, screenRect.top, SRCCOPY);
    ::SelectObject(memory, previous);

    // The bitmap was deselected before this, as GetDIBits requires. A negative height asks for
    // top-down rows, so row 0 is the rectangle's top.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(memory, bitmap, 0, m_height, m_pixels.data(), &info, DIB_RGB_COLORS);

    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

COLORREF ScreenPixels::Pixel(int x, int y) const
{
    // A point out of range gives CLR_INVALID, which CountNear skips.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const DWORD pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    // Pixels are stored as 0x00RRGGBB, while COLORREF is 0x00BBGGRR: red 200 stored as 0x00C80000
    // comes out as RGB(200, 0, 0).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int ScreenPixels::CountNear(const RECT& area, COLORREF color, int tolerance) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = Pixel(x, y);
            if (pixel == CLR_INVALID)
                continue;
            // Each channel must be within tolerance on its own; with tolerance 0 only an exact
            // match counts.
            if (std::abs(GetRValue(pixel) - GetRValue(color)) <= tolerance &&
                std::abs(GetGValue(pixel) - GetGValue(color)) <= tolerance &&
                std::abs(GetBValue(pixel) - GetBValue(color)) <= tolerance)
                ++count;
        }
    }
    return count;
}

ScreenPixels CaptureWindow(HWND window)
{
    // The window rectangle is in screen coordinates, so the capture includes the window's
    // non-client parts.
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return ScreenPixels(rect);
}
