#pragma once

#include "skin/core/GdiHandles.h"
#include "skin/core/VxSkinBase.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// A 32-bit top-down DIB section in a memory device context: the target that
// skins draw on in the tests, read back pixel by pixel.
class TestCanvas
{
public:
    TestCanvas(int width, int height, COLORREF background);

    HDC DC() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF Background() const { return m_background; }

    COLORREF Pixel(int x, int y) const;
    // True when every pixel outside 'rect' still shows the background.
    bool UntouchedOutside(const RECT& rect) const;
    bool Untouched() const { return UntouchedOutside(RECT{0, 0, 0, 0}); }

private:
    int m_width;
    int m_height;
    COLORREF m_background;
    MemoryDC m_dc;
    GdiObject<HBITMAP> m_bitmap;
    std::unique_ptr<SelectedObject> m_select;
    const DWORD* m_pixels = nullptr;
};

// A bottom-up 32-bit DIB section with the given pixels (0xAARRGGBB, rows from
// the top).
GdiObject<HBITMAP> MakeArgbBitmap(int width, int height, const std::vector<DWORD>& pixels);

// A skin made from one XML element, the way the skin table makes it.
std::unique_ptr<CVxSkinBase> SkinFromXml(const std::string& element);

// Largest difference between the channels of two colours.
int ColorDistance(COLORREF a, COLORREF b);
