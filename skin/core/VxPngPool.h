#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

namespace Gdiplus {
class GpImage;
}

// The process-wide cache of PNG resources as GDI+ images (the flat API's) by
// identifier, decoded through VxGdiPlus; its destructor disposes of them.
class VxPngPool
{
public:
    static VxPngPool& Instance();

    ~VxPngPool();
    VxPngPool(const VxPngPool&) = delete;
    VxPngPool& operator=(const VxPngPool&) = delete;

    // The PNG resource 'id' drawn 'factor' times larger (see
    // VxResourceLoader::FindPicture) as an image owned by the pool, loaded on
    // first request; null (and nothing cached) when it cannot be read or
    // decoded.
    Gdiplus::GpImage* Get(WORD id, int factor = 1);

private:
    VxPngPool();

    // A decoded image and the memory block its stream reads from, which must
    // outlive it.
    struct Entry
    {
        Entry(HGLOBAL block, Gdiplus::GpImage* image);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        HGLOBAL block;
        Gdiplus::GpImage* image;
    };

    // Keyed by the factor in the high word and the id in the low one.
    std::unordered_map<DWORD, std::unique_ptr<Entry>> m_images;
};
