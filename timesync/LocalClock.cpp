#include "timesync/LocalClock.h"

#include "timesync/NtpSystemTime.h"

namespace {

LARGE_INTEGER CounterFrequency()
{
    // Never fails on Windows XP and later.
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return frequency;
}

} // namespace

const CLocalClock& CLocalClock::Machine()
{
    static const CLocalClock machine;
    return machine;
}

CLocalClock::CLocalClock()
    : m_readSystemTime(&::GetSystemTimeAsFileTime),
      m_counterFrequency(static_cast<uint64_t>(CounterFrequency().QuadPart))
{
    // kernel32 is in every process; only the export may be missing.
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const FARPROC precise =
        kernel != nullptr ? ::GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    if (precise != nullptr)
        m_readSystemTime = reinterpret_cast<ReadFileTime>(reinterpret_cast<void*>(precise));
}

CNtpTime CLocalClock::UtcNow() const
{
    FILETIME now;
    m_readSystemTime(&now);
    return NtpTimeFromFileTime(now);
}

uint64_t CLocalClock::CounterNow() const
{
    LARGE_INTEGER count{};
    ::QueryPerformanceCounter(&count);
    const uint64_t ticks = static_cast<uint64_t>(count.QuadPart);
    if (m_counterFrequency == 0)
        return 0;
    // Whole seconds and the rest apart, so that the product cannot overflow.
    return ticks / m_counterFrequency * CNtpTime::kFileTimeUnitsPerSecond +
           ticks % m_counterFrequency * CNtpTime::kFileTimeUnitsPerSecond / m_counterFrequency;
}
