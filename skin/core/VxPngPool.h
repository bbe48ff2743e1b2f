#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

namespace Gdiplus {
class Image;
}

// The process-wide cache of PNG resources as GDI+ images by identifier. Making
// the pool starts GDI+; its destructor deletes the images and shuts GDI+ down.
class VxPngPool
{
public:
    static VxPngPool& Instance();

    ~VxPngPool();
    VxPngPool(const VxPngPool&) = delete;
    VxPngPool& operator=(const VxPngPool&) = delete;

    // The PNG resource 'id' as an image owned by the pool, loaded on first
    // request; null (and nothing cached) when it cannot be read or decoded.
    Gdiplus::Image* Get(WORD id);

private:
    VxPngPool();

    // A decoded image and the memory block its stream reads from, which must
    // outlive it.
    struct Entry
    {
        Entry(HGLOBAL block, Gdiplus::Image* image);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        HGLOBAL block;
        Gdiplus::Image* image;
    };

    ULONG_PTR m_token = 0;
    std::unordered_map<WORD, std::unique_ptr<Entry>> m_images;
};
