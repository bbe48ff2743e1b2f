#pragma once

#include "platform/SystemLibrary.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

// GDI+ through its flat API, from gdiplus.dll in the system folder only. The
// program does not import the library: an elevated program started from a
// folder the user can write to would load a planted copy from there. The
// process-wide instance loads and starts GDI+ on first use and shuts it down
// at exit; without the library every call fails and nothing is drawn.
class VxGdiPlus
{
public:
    static VxGdiPlus& Instance();

    ~VxGdiPlus();
    VxGdiPlus(const VxGdiPlus&) = delete;
    VxGdiPlus& operator=(const VxGdiPlus&) = delete;

    bool IsStarted() const { return m_token != 0; }

    // Decodes an image from a stream that must outlive it; null when it
    // cannot. The caller disposes of it.
    Gdiplus::GpImage* LoadImage(IStream* stream) const;
    void DisposeImage(Gdiplus::GpImage* image) const;
    // The image's size in pixels; 0 x 0 when it cannot be read.
    SIZE ImageSize(Gdiplus::GpImage* image) const;
    // Draws sourceWidth x sourceHeight of the image from sourceX, sourceY,
    // scaled to width x height at x, y of the device context; a scaled copy
    // is filtered with high-quality bicubic interpolation.
    bool DrawImage(HDC dc, Gdiplus::GpImage* image, int x, int y, int width, int height,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight) const;

private:
    using StartupFn = Gdiplus::GpStatus(WINAPI*)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                                 Gdiplus::GdiplusStartupOutput*);
    using ShutdownFn = VOID(WINAPI*)(ULONG_PTR);
    using LoadImageFromStreamFn = Gdiplus::GpStatus(WINAPI*)(IStream*, Gdiplus::GpImage**);
    using DisposeImageFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpImage*);
    using GetImageExtentFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpImage*, UINT*);
    using CreateFromHdcFn = Gdiplus::GpStatus(WINAPI*)(HDC, Gdiplus::GpGraphics**);
    using DeleteGraphicsFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpGraphics*);
    using SetInterpolationModeFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpGraphics*,
                                                              Gdiplus::InterpolationMode);
    using SetPixelOffsetModeFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpGraphics*,
                                                            Gdiplus::PixelOffsetMode);
    using DrawImageRectRectIFn = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpGraphics*, Gdiplus::GpImage*,
                                                            INT, INT, INT, INT, INT, INT, INT, INT,
                                                            Gdiplus::GpUnit,
                                                            const Gdiplus::GpImageAttributes*,
                                                            Gdiplus::DrawImageAbort, VOID*);

    VxGdiPlus();

    CSystemLibrary m_library{L"gdiplus.dll"};
    ULONG_PTR m_token = 0;
    ShutdownFn m_shutdown = nullptr;
    LoadImageFromStreamFn m_loadImageFromStream = nullptr;
    DisposeImageFn m_disposeImage = nullptr;
    GetImageExtentFn m_getImageWidth = nullptr;
    GetImageExtentFn m_getImageHeight = nullptr;
    CreateFromHdcFn m_createFromHdc = nullptr;
    DeleteGraphicsFn m_deleteGraphics = nullptr;
    SetInterpolationModeFn m_setInterpolationMode = nullptr;
    SetPixelOffsetModeFn m_setPixelOffsetMode = nullptr;
    DrawImageRectRectIFn m_drawImageRectRectI = nullptr;
};
