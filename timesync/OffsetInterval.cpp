/*
 * Turns the whole-second Date of HTTPS answers into intervals that hold our clock's offset, picks
 * the largest group of sites whose intervals overlap, and works out when to send the next request
 * so that its answer cuts the known interval at a chosen offset.
 */
#include "timesync/OffsetInterval.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsUsable(const OffsetInterval& interval)
{
    // A NaN end already makes IsEmpty true; isfinite also drops infinite ends.
    return std::isfinite(interval.low) && std::isfinite(interval.high) && !interval.IsEmpty();
}

} // namespace

OffsetInterval IntervalFromDate(double date, double sent, double received)
{
    // For date 100, sent 99.2 and received 99.5, the offset lies in [0.5, 1.8].
    return {date - received, date + 1.0 - sent};
}

OffsetInterval Intersect(const OffsetInterval& a, const OffsetInterval& b)
{
    // When they do not overlap, the larger low end exceeds the smaller high end, which IsEmpty
    // reports.
    return {std::max(a.low, b.low), std::min(a.high, b.high)};
}

HttpsConsensus FindConsensus(const std::vector<OffsetInterval>& sites)
{
    std::vector<OffsetInterval> usable;
    for (const OffsetInterval& site : sites) {
        if (IsUsable(site))
            usable.push_back(site);
    }
    HttpsConsensus consensus;
    if (usable.empty())
        return consensus;
    if (usable.size() == 1) {
        consensus.kind = ConsensusKind::Single;
        consensus.interval = usable.front();
        consensus.sites = 1;
        return consensus;
    }

    // A group's intersection begins at its members' highest low end, which
    // holds the whole group: looking at every low end finds every group.
    std::vector<bool> largest;
    size_t largestSize = 0;
    bool another = false;
    for (const OffsetInterval& candidate : usable) {
        std::vector<bool> members(usable.size());
        size_t size = 0;
        for (size_t i = 0; i < usable.size(); ++i) {
            // For [0,2], [1,3], [5,6], the low ends give the groups {A}, {A,B} and {C}, so {A,B}
            // is the largest, with 2 sites.
            members[i] = usable[i].Contains(candidate.low);
            size += members[i] ? 1 : 0;
        }
        if (size > largestSize) {
            largest = members;
            largestSize = size;
            another = false;
        } else if (size == largestSize && members != largest) {
            another = true;
        }
    }
    // A largest group of one means no two sites overlap.
    if (largestSize < 2 || another) {
        consensus.kind = ConsensusKind::Split;
        return consensus;
    }
    consensus.kind = ConsensusKind::Agreed;
    consensus.sites = largestSize;
    // Unbounded to start, so the first member's interval is taken whole.
    consensus.interval = {-HUGE_VAL, HUGE_VAL};
    for (size_t i = 0; i < usable.size(); ++i) {
        if (largest[i])
            consensus.interval = Intersect(consensus.interval, usable[i]);
    }
    return consensus;
}

double ProbeSplit(const OffsetInterval& known, size_t site, size_t count)
{
    // With 3 sites the cuts fall at 1/4, 1/2 and 3/4 of the width.
    const double fraction = static_cast<double>(site + 1) / static_cast<double>(count + 1);
    return known.low + known.Width() * fraction;
}

double ProbeMoment(double split, double earliest)
{
    // For split 0.3 and earliest 10.5: ceil(10.8) = 11, so 10.7, where our clock plus 0.3 is 11.0;
    // when earliest plus split is already whole, earliest itself.
    return std::ceil(earliest + split) - split;
}
