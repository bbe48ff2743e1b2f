#include "skin/core/VxNameChangeThrottle.h"

namespace {

// Entries older than the interval with nothing waiting decide nothing any
// more; they are dropped once the map holds more than this many.
constexpr size_t kPruneAbove = 64;

} // namespace

bool VxNameChangeThrottle::Allow(VxElementHandle element, DWORD now)
{
    if (m_entries.size() > kPruneAbove)
        for (auto entry = m_entries.begin(); entry != m_entries.end();)
            entry = !entry->second.waiting && now - entry->second.lastAnnounced >= kInterval
                        ? m_entries.erase(entry)
                        : ++entry;

    const auto found = m_entries.find(element);
    // Unsigned difference: right across the wrap of the tick count.
    if (found != m_entries.end() && now - found->second.lastAnnounced < kInterval) {
        found->second.waiting = true;
        return false;
    }
    m_entries[element] = {now, false};
    return true;
}

std::vector<VxElementHandle> VxNameChangeThrottle::TakeDue(DWORD now)
{
    std::vector<VxElementHandle> due;
    for (auto& [element, entry] : m_entries)
        if (entry.waiting && now - entry.lastAnnounced >= kInterval) {
            entry = {now, false};
            due.push_back(element);
        }
    return due;
}

DWORD VxNameChangeThrottle::NextDue(DWORD now) const
{
    DWORD next = INFINITE;
    for (const auto& [element, entry] : m_entries) {
        if (!entry.waiting)
            continue;
        const DWORD elapsed = now - entry.lastAnnounced;
        const DWORD left = elapsed >= kInterval ? 0 : kInterval - elapsed;
        if (left < next)
            next = left;
    }
    return next;
}
