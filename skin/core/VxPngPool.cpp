#include "skin/core/VxPngPool.h"

#include "skin/core/VxGdiPlus.h"
#include "skin/core/VxResourceLoader.h"

#include <cstring>

namespace {

// Copies the resource's bytes into a fixed global memory block and decodes
// them through a stream over that block. On success the block belongs to the
// caller, for as long as the image lives.
Gdiplus::GpImage* DecodePng(WORD id, int factor, HGLOBAL* block)
{
    HMODULE module = nullptr;
    HRSRC resource = nullptr;
    if (!VxResourceLoader::FindPicture(id, factor, kPngResType, &module, &resource))
        return nullptr;
    const DWORD size = ::SizeofResource(module, resource);
    const HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (size == 0 || bytes == nullptr)
        return nullptr;

    const HGLOBAL copy = ::GlobalAlloc(GMEM_FIXED, size);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, bytes, size);

    IStream* stream = nullptr;
    Gdiplus::GpImage* image = nullptr;
    if (SUCCEEDED(::CreateStreamOnHGlobal(copy, FALSE, &stream))) {
        // The image keeps its own reference to the stream.
        image = VxGdiPlus::Instance().LoadImage(stream);
        stream->Release();
    }
    if (image == nullptr) {
        ::GlobalFree(copy);
        return nullptr;
    }
    *block = copy;
    return image;
}

} // namespace

VxPngPool::Entry::Entry(HGLOBAL block, Gdiplus::GpImage* image) : block(block), image(image) {}

VxPngPool::Entry::~Entry()
{
    VxGdiPlus::Instance().DisposeImage(image);
    ::GlobalFree(block);
}

VxPngPool& VxPngPool::Instance()
{
    static VxPngPool pool;
    return pool;
}

// GDI+ is made first, so that it is shut down after the pool has gone.
VxPngPool::VxPngPool()
{
    VxGdiPlus::Instance();
}

VxPngPool::~VxPngPool() = default;

Gdiplus::GpImage* VxPngPool::Get(WORD id, int factor)
{
    const DWORD key = MAKELONG(id, factor);
    const auto cached = m_images.find(key);
    if (cached != m_images.end())
        return cached->second->image;
    HGLOBAL block = nullptr;
    Gdiplus::GpImage* image = DecodePng(id, factor, &block);
    if (image == nullptr)
        return nullptr;
    m_images.emplace(key, std::make_unique<Entry>(block, image));
    return image;
}
