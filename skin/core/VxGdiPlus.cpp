/*
 * Wraps the GDI+ flat functions that the program needs and resolves each of them by name from the
 * system copy of gdiplus.dll. GDI+ is started only when every function was found. A zero m_token
 * stands for "not started" and makes each method return its failure value: null, 0 x 0, false, or
 * nothing. Images are created by LoadImage and freed by DisposeImage. DrawImage makes and deletes
 * a Graphics object for each call. The instance shuts GDI+ down when the process-wide static is
 * destroyed.
 */
#include "skin/core/VxGdiPlus.h"

#include "skin/core/VxPosition.h"

VxGdiPlus& VxGdiPlus::Instance()
{
    static VxGdiPlus gdiPlus;
    return gdiPlus;
}

VxGdiPlus::VxGdiPlus()
{
    // Startup is needed only here, so its pointer stays local.
    const auto startup = m_library.Proc<StartupFn>("GdiplusStartup");
    m_shutdown = m_library.Proc<ShutdownFn>("GdiplusShutdown");
    m_loadImageFromStream = m_library.Proc<LoadImageFromStreamFn>("GdipLoadImageFromStream");
    m_disposeImage = m_library.Proc<DisposeImageFn>("GdipDisposeImage");
    m_getImageWidth = m_library.Proc<GetImageExtentFn>("GdipGetImageWidth");
    m_getImageHeight = m_library.Proc<GetImageExtentFn>("GdipGetImageHeight");
    m_createFromHdc = m_library.Proc<CreateFromHdcFn>("GdipCreateFromHDC");
    m_deleteGraphics = m_library.Proc<DeleteGraphicsFn>("GdipDeleteGraphics");
    m_drawImageRectRectI = m_library.Proc<DrawImageRectRectIFn>("GdipDrawImageRectRectI");
    m_setInterpolationMode = m_library.Proc<SetInterpolationModeFn>("GdipSetInterpolationMode");
    m_setPixelOffsetMode = m_library.Proc<SetPixelOffsetModeFn>("GdipSetPixelOffsetMode");
    // If any function is missing, m_token stays 0 and GDI+ is never started.
    if (startup == nullptr || m_shutdown == nullptr || m_loadImageFromStream == nullptr ||
        m_disposeImage == nullptr || m_getImageWidth == nullptr || m_getImageHeight == nullptr ||
        m_createFromHdc == nullptr || m_deleteGraphics == nullptr ||
        m_drawImageRectRectI == nullptr || m_setInterpolationMode == nullptr ||
        m_setPixelOffsetMode == nullptr)
        return;
    const Gdiplus::GdiplusStartupInput input;
    // A failed start also leaves the token at 0.
    if (startup(&m_token, &input, nullptr) != Gdiplus::Ok)
        m_token = 0;
}

VxGdiPlus::~VxGdiPlus()
{
    // A non-zero token implies every pointer was found, so m_shutdown is set.
    if (m_token != 0)
        m_shutdown(m_token);
}

Gdiplus::GpImage* VxGdiPlus::LoadImage(IStream* stream) const
{
    Gdiplus::GpImage* image = nullptr;
    // On failure the function returns null, not whatever was written to 'image'.
    if (m_token == 0 || m_loadImageFromStream(stream, &image) != Gdiplus::Ok)
        return nullptr;
    return image;
}

void VxGdiPlus::DisposeImage(Gdiplus::GpImage* image) const
{
    if (m_token != 0 && image != nullptr)
        m_disposeImage(image);
}

SIZE VxGdiPlus::ImageSize(Gdiplus::GpImage* image) const
{
    UINT width = 0;
    UINT height = 0;
    // If either dimension cannot be read, both are reported as 0.
    if (m_token == 0 || image == nullptr || m_getImageWidth(image, &width) != Gdiplus::Ok ||
        m_getImageHeight(image, &height) != Gdiplus::Ok)
        return SIZE{0, 0};
    // The UINT extents are clamped into the signed coordinate range.
    return SIZE{VxClampCoordinate(width), VxClampCoordinate(height)};
}

bool VxGdiPlus::DrawImage(HDC dc, Gdiplus::GpImage* image, int x, int y, int width, int height,
                          int sourceX, int sourceY, int sourceWidth, int sourceHeight) const
{
    Gdiplus::GpGraphics* graphics = nullptr;
    if (m_token == 0 || image == nullptr || m_createFromHdc(dc, &graphics) != Gdiplus::Ok)
        return false;
    // The filter and offset are set only when scaling; a 1:1 copy keeps the GDI+ defaults.
    if (width != sourceWidth || height != sourceHeight) {
        // Pixel centres at half coordinates, so that the scaled picture
        // covers exactly its target rectangle.
        m_setInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
        m_setPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    }
    const Gdiplus::GpStatus status =
        m_drawImageRectRectI(graphics, image, x, y, width, height, sourceX, sourceY, sourceWidth,
                             sourceHeight, Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
    // The Graphics object is deleted whether or not the draw succeeded.
    m_deleteGraphics(graphics);
    return status == Gdiplus::Ok;
}
