#include "skin/core/VxPngPool.h"

#include "skin/core/VxResourceLoader.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

namespace {

// Copies the resource's bytes into a fixed global memory block and decodes
// them through a stream over that block. On success the block belongs to the
// caller, for as long as the image lives.
Gdiplus::Image* DecodePng(WORD id, HGLOBAL* block)
{
    HMODULE module = nullptr;
    HRSRC resource = nullptr;
    if (!VxResourceLoader::FindResource(id, kPngResType, &module, &resource))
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
    Gdiplus::Image* image = nullptr;
    if (SUCCEEDED(::CreateStreamOnHGlobal(copy, FALSE, &stream))) {
        image = new Gdiplus::Image(stream, FALSE);
        stream->Release();
        if (image->GetLastStatus() != Gdiplus::Ok) {
            delete image;
            image = nullptr;
        }
    }
    if (image == nullptr) {
        ::GlobalFree(copy);
        return nullptr;
    }
    *block = copy;
    return image;
}

} // namespace

VxPngPool::Entry::Entry(HGLOBAL block, Gdiplus::Image* image) : block(block), image(image) {}

VxPngPool::Entry::~Entry()
{
    delete image;
    ::GlobalFree(block);
}

VxPngPool& VxPngPool::Instance()
{
    static VxPngPool pool;
    return pool;
}

VxPngPool::VxPngPool()
{
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok)
        m_token = 0;
}

VxPngPool::~VxPngPool()
{
    m_images.clear();
    if (m_token != 0)
        Gdiplus::GdiplusShutdown(m_token);
}

Gdiplus::Image* VxPngPool::Get(WORD id)
{
    const auto cached = m_images.find(id);
    if (cached != m_images.end())
        return cached->second->image;
    HGLOBAL block = nullptr;
    Gdiplus::Image* image = DecodePng(id, &block);
    if (image == nullptr)
        return nullptr;
    m_images.emplace(id, std::make_unique<Entry>(block, image));
    return image;
}
