/*
 * Loads bitmap resources lazily through VxResourceLoader, one per id and scale factor, into a
 * process-wide map that owns the handles and hands out borrowed ones.
 */
#include "skin/core/VxBmpPool.h"

#include "skin/core/VxResourceLoader.h"

VxBmpPool& VxBmpPool::Instance()
{
    static VxBmpPool pool;
    return pool;
}

HBITMAP VxBmpPool::Get(WORD id, int factor)
{
    const DWORD key = MAKELONG(id, factor);
    const auto cached = m_bitmaps.find(key);
    if (cached != m_bitmaps.end())
        return cached->second.get();
    GdiObject<HBITMAP> bitmap(VxResourceLoader::LoadBitmap(id, factor));
    if (!bitmap)
        return nullptr;
    // emplace returns the stored entry; the handle returned stays owned by the pool.
    return m_bitmaps.emplace(key, std::move(bitmap)).first->second.get();
}
