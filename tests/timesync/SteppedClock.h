#pragma once

#include "timesync/LocalClock.h"

#include <atomic>
#include <cstdint>

// The machine's clocks with the wall clock stepped by the test, and the
// counter either the machine's moved on by the test, or set by it.
class SteppedClock final : public ILocalClock
{
public:
    CNtpTime UtcNow() const override
    {
        const uint64_t now = CLocalClock::Machine().UtcNow().ToFileTimeUnits();
        return CNtpTime::FromFileTimeUnits(now + static_cast<uint64_t>(step.load()));
    }
    uint64_t CounterNow() const override
    {
        const uint64_t fixed = counter;
        return fixed != 0 ? fixed : CLocalClock::Machine().CounterNow() + advance;
    }

    // Steps the wall clock by seconds from now on.
    void Step(double seconds) { step += static_cast<int64_t>(seconds * 1e7); }

    std::atomic<int64_t> step{0};     // 100 ns units added to the machine's time
    std::atomic<uint64_t> counter{0}; // 0: the machine's counter plus advance
    std::atomic<uint64_t> advance{0};
};
