#pragma once

#include "platform/Handle.h"

#include <windows.h>

// Signals its event when an IPv4 address of this machine comes or goes: a
// cable plugged in, a wireless network joined, a connection dialled. Where
// the system cannot tell (NotifyAddrChange fails), the event is never
// signalled. The notification belongs to the thread that arms it: make,
// re-arm and destroy the watch on one thread.
class CNetworkChangeWatch
{
public:
    CNetworkChangeWatch();
    ~CNetworkChangeWatch();
    CNetworkChangeWatch(const CNetworkChangeWatch&) = delete;
    CNetworkChangeWatch& operator=(const CNetworkChangeWatch&) = delete;

    // Null when the event could not be made.
    HANDLE Event() const { return m_event; }
    // Waits for the next change once the event has been seen.
    void Rearm();

private:
    void Arm();

    ATL::CHandle m_event; // manual-reset
    OVERLAPPED m_overlapped{};
    bool m_armed = false;
};
