/*
 * Provides GDI painting helpers: a solid fill, a colour-keyed blit through a monochrome mask, and
 * a per-pixel alpha blend of a run of columns from a 32-bit bitmap. For the blend, PixelSource
 * supplies the source pixels, either read in place or from a 32-bit copy. DibSection holds a
 * 24-bit copy of the target area, which is blended in memory and copied back. Both work with
 * bottom-up rows, so their Row helpers turn top-based row numbers into memory offsets.
 */
#include "skin/core/VxBitmapDraw.h"

#include "skin/core/GdiHandles.h"

#include <memory>

namespace {

// Black and white set the colour conversions to and from the monochrome mask in VxMaskBlit.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// A bottom-up DIB section whose pixels the blend reads or writes directly.
class DibSection
{
public:
    // A positive height makes the DIB bottom-up. If creation fails, IsValid is false and the
    // caller gives up.
    DibSection(int width, int height, WORD bitsPerPixel)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = bitsPerPixel;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<BYTE*>(bits);
        // Rows are padded to a multiple of 4 bytes. For example, a width of 5 at 24 bits gives
        // (120+31)/32 = 4 words, which is 16 bytes.
        m_stride = ((width * bitsPerPixel + 31) / 32) * 4;
    }

    HBITMAP Handle() const { return m_bitmap.get(); }
    bool IsValid() const { return m_bitmap && m_bits != nullptr; }
    const BYTE* Bits() const { return m_bits; }
    int Stride() const { return m_stride; }
    // Row y counted from the top of the image.
    BYTE* Row(int y, int height) const { return m_bits + (height - 1 - y) * m_stride; }

private:
    GdiObject<HBITMAP> m_bitmap;
    BYTE* m_bits = nullptr;
    int m_stride = 0;
};

// The pixels of a 32-bit bitmap: its own memory when it is a DIB section,
// otherwise a 32-bit copy of the whole bitmap.
class PixelSource
{
public:
    explicit PixelSource(HBITMAP bitmap)
    {
        DIBSECTION dib{};
        const int size = ::GetObjectW(bitmap, sizeof(dib), &dib);
        // A handle that is not a bitmap, or a bitmap that is not 32 bits per pixel, leaves the
        // source invalid.
        if (size == 0 || dib.dsBm.bmBitsPixel != 32)
            return;
        m_width = dib.dsBm.bmWidth;
        m_height = dib.dsBm.bmHeight;
        // GetObjectW fills the whole DIBSECTION only for a DIB section, which is read in place.
        // GdiFlush first finishes any GDI drawing still pending into it.
        if (size == sizeof(DIBSECTION) && dib.dsBm.bmBits != nullptr) {
            ::GdiFlush();
            m_bits = static_cast<const BYTE*>(dib.dsBm.bmBits);
            m_stride = dib.dsBm.bmWidthBytes;
            return;
        }
        // Any other bitmap is copied with BitBlt into a new 32-bit DIB. If the copy or either
        // selection fails, the source stays invalid.
        m_copy = std::make_unique<DibSection>(m_width, m_height, 32);
        MemoryDC sourceDC;
        MemoryDC copyDC;
        const SelectedObject selectSource(sourceDC, bitmap);
        const SelectedObject selectCopy(copyDC, m_copy->Handle());
        if (!m_copy->IsValid() || !selectSource.IsSelected() || !selectCopy.IsSelected())
            return;
        ::BitBlt(copyDC, 0, 0, m_width, m_height, sourceDC, 0, 0, SRCCOPY);
        ::GdiFlush();
        m_bits = m_copy->Bits();
        m_stride = m_copy->Stride();
    }

    bool IsValid() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row y counted from the top of a bottom-up image: rows are taken in memory
    // order, as bitmaps made from resources are stored.
    const BYTE* Row(int y) const
    {
        // The stride is widened to ptrdiff_t before the multiply, so large images do not overflow
        // an int.
        return m_bits + (m_height - 1 - y) * static_cast<ptrdiff_t>(m_stride);
    }

private:
    std::unique_ptr<DibSection> m_copy;
    const BYTE* m_bits = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};

BYTE Blend(BYTE source, BYTE target, BYTE alpha)
{
    // For example, source 200, target 100 and alpha 128 give (25600+12700)/255 = 150. Alpha 255
    // gives the source exactly, and alpha 0 gives the target.
    return static_cast<BYTE>((source * alpha + target * (255 - alpha)) / 255);
}

} // namespace

void VxFillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    // An invalid colour or an empty rect paints nothing.
    if (color == CLR_INVALID || ::IsRectEmpty(&rect))
        return;
    // ExtTextOutW with ETO_OPAQUE and no characters fills the rect with the background colour set
    // here.
    const ScopedBkColor background(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

bool VxMaskBlit(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, COLORREF maskColor)
{
    // All the work happens at the target size, so a stretched source is masked after stretching.
    MemoryDC colorDC(dc);
    MemoryDC maskDC(dc);
    // The mask bitmap is monochrome, with one bit per pixel.
    const GdiObject<HBITMAP> colorBitmap(::CreateCompatibleBitmap(dc, width, height));
    const GdiObject<HBITMAP> maskBitmap(::CreateBitmap(width, height, 1, 1, nullptr));
    if (!colorBitmap || !maskBitmap)
        return false;
    const SelectedObject selectColor(colorDC, colorBitmap.get());
    const SelectedObject selectMask(maskDC, maskBitmap.get());
    if (!selectColor.IsSelected() || !selectMask.IsSelected())
        return false;

    // StretchBlt is used only when the sizes differ.
    if (width == sourceWidth && height == sourceHeight)
        ::BitBlt(colorDC, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    else
        ::StretchBlt(colorDC, 0, 0, width, height, source, sourceX, sourceY, sourceWidth,
                     sourceHeight, SRCCOPY);

    // Mask-coloured pixels become white in the mask, all others black.
    ::SetBkColor(colorDC, maskColor);
    ::BitBlt(maskDC, 0, 0, width, height, colorDC, 0, 0, SRCCOPY);

    // Blacken the mask-coloured pixels of the colour copy.
    ::SetBkColor(colorDC, kBlack);
    {
        // When the mask is copied into the colour DC, its set bits take the background colour
        // (black) and its clear bits take the text colour (white).
        const ScopedTextColor text(colorDC, kWhite);
        ::BitBlt(colorDC, 0, 0, width, height, maskDC, 0, 0, SRCAND);
    }

    // Cut the opaque pixels out of the target, then paint the colour copy in.
    const ScopedBkColor background(dc, kWhite);
    // These colours turn the mask's set bits to white, which keeps the target under AND, and its
    // clear bits to black, which clears it. The colour copy is black where the key colour was, so
    // ORing it leaves the target showing there.
    const ScopedTextColor text(dc, kBlack);
    ::BitBlt(dc, x, y, width, height, maskDC, 0, 0, SRCAND);
    ::BitBlt(dc, x, y, width, height, colorDC, 0, 0, SRCPAINT);
    return true;
}

bool VxAlphaBlendColumns(HDC dc, int x, int y, HBITMAP bitmap, int sourceX, int width)
{
    const PixelSource source(bitmap);
    if (!source.IsValid())
        return false;
    const int height = source.Height();
    // The test is written so that sourceX + width is never computed. For example, with a source
    // width of 100 and a width of 50, sourceX 60 is rejected because 60 > 50, and sourceX 50
    // blends columns 50 to 99.
    if (sourceX < 0 || width <= 0 || sourceX > source.Width() - width)
        return false;

    // The canvas holds the target area at the source's full height, with 3 bytes per pixel.
    const DibSection canvas(width, height, 24);
    MemoryDC canvasDC(dc);
    const SelectedObject selectCanvas(canvasDC, canvas.Handle());
    if (!canvas.IsValid() || !selectCanvas.IsSelected())
        return false;
    ::BitBlt(canvasDC, 0, 0, width, height, dc, x, y, SRCCOPY);
    ::GdiFlush();

    for (int row = 0; row < height; ++row) {
        // Source pixels take 4 bytes with alpha in the fourth, and canvas pixels take 3. The three
        // colour bytes are in the same order in both DIBs.
        const BYTE* from = source.Row(row) + sourceX * 4;
        BYTE* to = canvas.Row(row, height);
        for (int column = 0; column < width; ++column, from += 4, to += 3) {
            const BYTE alpha = from[3];
            for (int channel = 0; channel < 3; ++channel)
                to[channel] = Blend(from[channel], to[channel], alpha);
        }
    }

    ::BitBlt(dc, x, y, width, height, canvasDC, 0, 0, SRCCOPY);
    return true;
}
