#pragma once

#include <windows.h>

#include <vector>

// What the display shows of a screen rectangle, copied once and read back
// pixel by pixel.
class ScreenPixels
{
public:
    explicit ScreenPixels(const RECT& screenRect);

    // (x, y) relative to the rectangle's top-left corner.
    COLORREF Pixel(int x, int y) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // How many pixels of 'area' (relative coordinates) are within 'tolerance'
    // of the colour in each channel.
    int CountNear(const RECT& area, COLORREF color, int tolerance = 0) const;

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels; // 0x00RRGGBB, top-down rows
};

// What the display shows of a window's rectangle.
ScreenPixels CaptureWindow(HWND window);

