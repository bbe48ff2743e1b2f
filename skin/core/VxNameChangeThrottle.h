#pragma once

#include "skin/core/VxElementRegistry.h"

#include <unordered_map>

// Decides whether a change of an element's text is announced to screen
// readers: at most once per interval for each element, so that a clock that
// ticks every second does not talk over everything else.
class VxNameChangeThrottle
{
public:
    static constexpr DWORD kInterval = 10000;

    // Whether a change at 'now' (milliseconds, wrapping like GetTickCount) may
    // be announced; when it may, 'now' counts as the element's last one.
    bool Allow(VxElementHandle element, DWORD now);

private:
    std::unordered_map<VxElementHandle, DWORD> m_lastAnnounced;
};
