// httpsq [-1] HOST...: asks HTTPS sites (port 443) for their Date with the
// program's own check, for measuring how far it narrows the offset and how
// long that takes. For each site, one line with the result of a request of
// its own (which also sets up what a process sets up once, so that the check
// after it is timed as a later one in the same process):
//   site HOST error N
// then the consensus of all of them, offsets in seconds against our clock:
//   consensus KIND sites N low L high H width W middle M elapsed E ms
// KIND is unreachable, split, single or agreed. With -1 the check makes only
// its first round, as when an SNTP server has answered. Exits with 0 when a
// consensus was reached, 1 otherwise.
#include "timesync/HttpsDateProbe.h"
#include "timesync/HttpsTimeCheck.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

const DWORD kTimeout = 5000;

const char* KindName(ConsensusKind kind)
{
    switch (kind) {
    case ConsensusKind::Unreachable:
        return "unreachable";
    case ConsensusKind::Split:
        return "split";
    case ConsensusKind::Single:
        return "single";
    case ConsensusKind::Agreed:
        return "agreed";
    }
    return "?";
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool firstRoundOnly = argc > 1 && std::wcscmp(argv[1], L"-1") == 0;
    const int firstHost = firstRoundOnly ? 2 : 1;
    if (argc <= firstHost) {
        std::fputs("usage: httpsq [-1] HOST...\n", stderr);
        return 2;
    }
    const ILocalClock& clock = CLocalClock::Machine();
    std::vector<HttpsSite> sites;
    for (int i = firstHost; i < argc; ++i) {
        sites.push_back({argv[i], kHttpsPort});
        HttpsDate answer;
        std::printf("site %ls error %lu\n", argv[i],
                    CHttpsDateProbe(sites.back(), clock, kTimeout).Ask(answer));
    }

    const ClockReading reading = ClockReading::Now(clock);
    CHttpsTimeCheck check(sites, clock, kTimeout, reading, nullptr);
    if (firstRoundOnly)
        check.StopNarrowing();
    check.Start();
    check.Wait(INFINITE);
    const double elapsed =
        static_cast<double>(clock.CounterNow() - reading.counter) / 10000.0;
    const HttpsConsensus& consensus = check.Consensus();
    std::printf("consensus %s sites %u low %+.6f high %+.6f width %.6f middle %+.6f elapsed %.1f ms\n",
                KindName(consensus.kind), static_cast<unsigned>(consensus.sites),
                consensus.interval.low, consensus.interval.high, consensus.interval.Width(),
                consensus.interval.Middle(), elapsed);
    return consensus.IsReached() ? 0 : 1;
}
