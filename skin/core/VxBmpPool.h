#pragma once

#include "skin/core/GdiHandles.h"

#include <windows.h>

#include <unordered_map>

// The process-wide cache of bitmap resources by identifier; it owns them.
class VxBmpPool
{
public:
    static VxBmpPool& Instance();

    // The bitmap resource 'id', loaded on first request. A bitmap that fails
    // to load is not cached, so a later request tries again.
    HBITMAP Get(WORD id);

private:
    VxBmpPool() = default;

    std::unordered_map<WORD, GdiObject<HBITMAP>> m_bitmaps;
};
