#pragma once

#include "skin/core/VxElementRegistry.h"

#include <unordered_map>
#include <vector>

// Decides when a change of an element's text is announced to screen readers:
// at most once per interval for each element, so that a clock that ticks
// every second does not talk over everything else. A change held back is not
// lost: the element's latest one is announced when its interval is over.
class VxNameChangeThrottle
{
public:
    static constexpr DWORD kInterval = 10000;

    // Whether a change at 'now' (milliseconds, wrapping like GetTickCount) may
    // be announced; when it may, 'now' counts as the element's last one, and
    // when it may not, the change waits for the end of the interval.
    bool Allow(VxElementHandle element, DWORD now);
    // The elements whose waiting change is due at 'now', each now counted as
    // announced at 'now'.
    std::vector<VxElementHandle> TakeDue(DWORD now);
    // Milliseconds from 'now' until the next waiting change is due: 0 when
    // one is due already, INFINITE when none waits.
    DWORD NextDue(DWORD now) const;

private:
    struct Entry
    {
        DWORD lastAnnounced;
        bool waiting;
    };
    std::unordered_map<VxElementHandle, Entry> m_entries;
};
