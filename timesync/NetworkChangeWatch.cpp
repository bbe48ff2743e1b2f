/*
 * Arms NotifyAddrChange on its own manual-reset event when made and on each Rearm, and cancels the
 * pending notification when destroyed.
 */
#include <winsock2.h>

#include "timesync/NetworkChangeWatch.h"

#include <iphlpapi.h>

CNetworkChangeWatch::CNetworkChangeWatch() : m_event(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    Arm();
}

CNetworkChangeWatch::~CNetworkChangeWatch()
{
    if (m_armed)
        ::CancelIPChangeNotify(&m_overlapped);
}

void CNetworkChangeWatch::Rearm()
{
    ::ResetEvent(m_event);
    // Cleared first, so the last change's signal is not taken for the next one.
    Arm();
}

void CNetworkChangeWatch::Arm()
{
    m_armed = false;
    if (m_event == nullptr)
        return;
    m_overlapped = OVERLAPPED{};
    m_overlapped.hEvent = m_event;
    // The handle it gives is the system's own, not to be closed.
    HANDLE notification = nullptr;
    // Only a pending request counts as armed, and only an armed one is cancelled.
    m_armed = ::NotifyAddrChange(&notification, &m_overlapped) == ERROR_IO_PENDING;
}
