#include "skin/core/VxBmpPool.h"

#include "skin/core/VxResourceLoader.h"

VxBmpPool& VxBmpPool::Instance()
{
    static VxBmpPool pool;
    return pool;
}

HBITMAP VxBmpPool::Get(WORD id)
{
    const auto cached = m_bitmaps.find(id);
    if (cached != m_bitmaps.end())
        return cached->second.get();
    GdiObject<HBITMAP> bitmap(VxResourceLoader::LoadBitmap(id));
    if (!bitmap)
        return nullptr;
    return m_bitmaps.emplace(id, std::move(bitmap)).first->second.get();
}
