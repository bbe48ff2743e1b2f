#pragma once

#include "skin/core/GdiHandles.h"

#include <windows.h>

#include <unordered_map>

// The process-wide cache of bitmap resources by identifier; it owns them.
class VxBmpPool
{
public:
    static VxBmpPool& Instance();

    // The bitmap resource 'id' drawn 'factor' times larger (see
    // VxResourceLoader::FindPicture), loaded on first request. A bitmap that
    // fails to load is not cached, so a later request tries again.
    HBITMAP Get(WORD id, int factor = 1);

private:
    VxBmpPool() = default;

    // Keyed by the factor in the high word and the id in the low one.
    std::unordered_map<DWORD, GdiObject<HBITMAP>> m_bitmaps;
};
