#include "skin/core/VxNameChangeThrottle.h"

namespace {

// Entries older than the interval decide nothing any more; they are dropped
// once the map holds more than this many.
constexpr size_t kPruneAbove = 64;

} // namespace

bool VxNameChangeThrottle::Allow(VxElementHandle element, DWORD now)
{
    if (m_lastAnnounced.size() > kPruneAbove)
        for (auto entry = m_lastAnnounced.begin(); entry != m_lastAnnounced.end();)
            entry = now - entry->second >= kInterval ? m_lastAnnounced.erase(entry) : ++entry;

    const auto found = m_lastAnnounced.find(element);
    // Unsigned difference: right across the wrap of the tick count.
    if (found != m_lastAnnounced.end() && now - found->second < kInterval)
        return false;
    m_lastAnnounced[element] = now;
    return true;
}
