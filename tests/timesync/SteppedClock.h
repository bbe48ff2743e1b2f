#pragma once

#include "timesync/LocalClock.h"

#include <atomic>
#include <cstdint>

// The machine's clocks with the wall clock stepped by the test, the counter
// either the machine's moved on by the test, or set by it, and the tick count
// going with the counter until the test lets the machine sleep.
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

    // Follows the counter, set or moved on, unless the machine sleeps.
    uint64_t TicksNow() const override
    {
        const uint64_t fixed = counter;
        const uint64_t ticks = fixed != 0 ? fixed / 10000 : ::GetTickCount64() + advance / 10000;
        return ticks + tickAdvance;
    }

    // Steps the wall clock by seconds from now on.
    void Step(double seconds) { step += static_cast<int64_t>(seconds * 1e7); }
    // A sleep of the machine during which the counter stopped: the wall
    // clock and the tick count move on, the counter does not.
    void SleepWithCounterStopped(double seconds)
    {
        Step(seconds);
        tickAdvance += static_cast<uint64_t>(seconds * 1000.0);
    }

    std::atomic<int64_t> step{0};     // 100 ns units added to the machine's time
    std::atomic<uint64_t> counter{0}; // 0: the machine's counter plus advance
    std::atomic<uint64_t> advance{0};
    std::atomic<uint64_t> tickAdvance{0}; // milliseconds
};
