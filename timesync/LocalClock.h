#pragma once

#include "timesync/NtpTime.h"

#include <windows.h>

#include <cstdint>

// What the SNTP client and the sync threads read of this machine's time: the
// wall clock, which anyone may step at any moment, a monotonic counter, which
// nobody can, and the tick count, which goes on while the machine sleeps
// where the counter may not. Tests replace it to step the wall clock
// mid-query, or to let the machine sleep.
class ILocalClock
{
public:
    // UTC, as precisely as the system keeps it.
    virtual CNtpTime UtcNow() const = 0;
    // A monotonic count of 100 ns units from an arbitrary origin.
    virtual uint64_t CounterNow() const = 0;
    // Milliseconds since the machine started, sleep included.
    virtual uint64_t TicksNow() const = 0;

protected:
    ~ILocalClock() = default;
};

// The machine's own clocks: the precise system time where Windows has it
// (Windows 8 and later), else the system time; the performance counter; the
// tick count (GetTickCount64).
class CLocalClock final : public ILocalClock
{
public:
    // The one the program reads; it holds nothing that changes.
    static const CLocalClock& Machine();

    CNtpTime UtcNow() const override;
    uint64_t CounterNow() const override;
    uint64_t TicksNow() const override { return ::GetTickCount64(); }

private:
    typedef VOID(WINAPI* ReadFileTime)(LPFILETIME);

    CLocalClock();

    ReadFileTime m_readSystemTime;
    uint64_t m_counterFrequency;
};
