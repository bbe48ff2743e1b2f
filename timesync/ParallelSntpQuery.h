#pragma once

#include "timesync/LocalClock.h"
#include "timesync/SntpPacket.h"
#include "timesync/TimeServers.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// One server's answer to a query of several.
struct ServerAnswer
{
    size_t server = 0; // index into the servers asked
    SntpResult result;
    uint64_t arrivalCounter = 0;
};

// Asks several servers at once, one request each, with the same reply checks
// as every query, and collects their answers. It stops waiting when a
// majority of them agrees, when every one has answered or failed, when the
// wait is over, or when the cancel event is signalled.
class CParallelSntpQuery
{
public:
    explicit CParallelSntpQuery(DWORD replyTimeout,
                                const ILocalClock& clock = CLocalClock::Machine())
        : m_replyTimeout(replyTimeout), m_clock(clock)
    {}

    // The answers in the order they arrived. cancel may be null.
    std::vector<ServerAnswer> Ask(const std::vector<SyncServer>& servers, HANDLE cancel) const;

private:
    const DWORD m_replyTimeout;
    const ILocalClock& m_clock;
};
