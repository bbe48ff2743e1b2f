/*
 * Sets up what the skin tests draw on and compare against. A canvas owns a 32-bit DIB section
 * selected into its memory DC, fills it with the background colour when built, and reads pixels
 * straight from the section's bits. The remaining helpers build bitmaps from row-major ARGB
 * arrays, turn one XML element into a loaded skin through the skin pool, and measure the largest
 * per-channel colour difference.
 */
#include "tests/skin/core/TestCanvas.h"

#include "skin/core/VxBitmapDraw.h"
#include "skin/core/VxSkinPool.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Header for an uncompressed 32-bit DIB. A negative height gives top-down rows and a positive one
// gives bottom-up rows.
BITMAPINFO Argb32Info(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace

TestCanvas::TestCanvas(int width, int height, COLORREF background)
    : m_width(width), m_height(height), m_background(background)
{
    // The negative height makes the rows top-down, so row y starts at offset y * width in
    // m_pixels.
    const BITMAPINFO info = Argb32Info(width, -height);
    void* bits = nullptr;
    m_bitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pixels = static_cast<const DWORD*>(bits);
    // m_select is declared after m_dc and m_bitmap, so it is destroyed before either of them.
    m_select = std::make_unique<SelectedObject>(m_dc, m_bitmap.get());
    const RECT all{0, 0, width, height};
    VxFillSolid(m_dc, all, background);
}

COLORREF TestCanvas::Pixel(int x, int y) const
{
    ::GdiFlush();
    const DWORD bgra = m_pixels[y * m_width + x];
    // DIB memory holds blue in the low byte. For example, 0xFF3064A5 becomes RGB(0x30, 0x64, 0xA5)
    // and the alpha byte is dropped.
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

bool TestCanvas::UntouchedOutside(const RECT& rect) const
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const POINT point{x, y};
            // PtInRect leaves out the right and bottom edges, and RECT{0,0,0,0} contains no point,
            // so Untouched tests every pixel.
            if (!::PtInRect(&rect, point) && Pixel(x, y) != m_background)
                return false;
        }
    }
    return true;
}

GdiObject<HBITMAP> MakeArgbBitmap(int width, int height, const std::vector<DWORD>& pixels)
{
    // The positive height makes the DIB bottom-up. Input row y is copied to memory row height-1-y,
    // so with height 2, input row 0 lands at offset width.
    const BITMAPINFO info = Argb32Info(width, height);
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* rows = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        std::memcpy(rows + (height - 1 - y) * width, pixels.data() + y * width,
                    width * sizeof(DWORD));
    }
    return bitmap;
}

std::unique_ptr<CVxSkinBase> SkinFromXml(const std::string& element)
{
    TiXmlDocument xml;
    xml.Parse(element.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = xml.RootElement();
    // A parse error or a missing root gives null. A null skin from CreateSkin is returned without
    // calling Load.
    if (xml.Error() || root == nullptr)
        return nullptr;
    std::unique_ptr<CVxSkinBase> skin = VxSkinPool::CreateSkin(root->ValueStr());
    if (skin)
        skin->Load(*root);
    return skin;
}

int ColorDistance(COLORREF a, COLORREF b)
{
    // RGB(10,20,30) against RGB(13,15,30) gives max(3, 5, 0) = 5.
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}
