// The HTTPS sites' intervals brought together and the rules for moving the
// clock, from any SNTP decision and any intervals: the consensus is the one
// largest overlapping group, and the clock moves only as the rules allow.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"
#include "timesync/OffsetInterval.h"
#include "timesync/StepRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Caps the sites read from one input at eight; Covering runs once for each usable site, so the
// checks grow with the square of this count.
constexpr size_t kMostSites = 8;

// Only intervals with finite ends that IsEmpty does not reject take part, so NaN or infinite
// bounds from the raw doubles are left out of every count.
bool IsUsable(const OffsetInterval& interval)
{
    return std::isfinite(interval.low) && std::isfinite(interval.high) && !interval.IsEmpty();
}

// An unusable site adds nothing here even if its Contains would accept the point.
size_t Covering(const std::vector<OffsetInterval>& sites, double point)
{
    size_t count = 0;
    for (const OffsetInterval& site : sites)
        count += IsUsable(site) && site.Contains(point) ? 1 : 0;
    return count;
}

// The largest group is found only at each usable site's low end: a point held by most sites can be
// moved left to the greatest low end among them and keep the same holders. With ends included,
// [0,2], [1,3] and [5,6] count 1 at 0, 2 at 1 and 1 at 5, so mostCovering is 2.
void CheckConsensus(const std::vector<OffsetInterval>& sites, const HttpsConsensus& consensus)
{
    size_t usable = 0;
    size_t mostCovering = 0;
    for (const OffsetInterval& site : sites) {
        if (!IsUsable(site))
            continue;
        ++usable;
        mostCovering = std::max(mostCovering, Covering(sites, site.low));
    }
    // Unreachable and Split return before the interval checks below; Single and Agreed fall
    // through to them.
    switch (consensus.kind) {
    case ConsensusKind::Unreachable:
        FUZZ_CHECK(usable == 0);
        return;
    case ConsensusKind::Single:
        FUZZ_CHECK(usable == 1 && consensus.sites == 1);
        break;
    case ConsensusKind::Split:
        FUZZ_CHECK(usable >= 2);
        return;
    case ConsensusKind::Agreed:
        // A smaller group chosen by FindConsensus instead of the largest fails here.
        FUZZ_CHECK(consensus.sites >= 2 && consensus.sites == mostCovering);
        break;
    }
    // The group's intersection: every member holds all of it, and no point
    // is held by more sites than the group has.
    FUZZ_CHECK(!consensus.interval.IsEmpty());
    // Both ends held by exactly consensus.sites sites: more would mean a larger group exists,
    // fewer that some member does not hold the whole interval.
    FUZZ_CHECK(Covering(sites, consensus.interval.low) == consensus.sites);
    FUZZ_CHECK(Covering(sites, consensus.interval.high) == consensus.sites);
}

void CheckStep(const AgreementDecision& sntp, const HttpsConsensus& https)
{
    const StepDecision decision = DecideStep(sntp, https);
    if (sntp.kind == AgreementKind::Disagreed)
        FUZZ_CHECK(decision.verdict == StepVerdict::ServersDisagree);
    // Any verdict other than Step must carry a zero offset.
    if (decision.verdict != StepVerdict::Step) {
        FUZZ_CHECK(decision.offset == 0.0);
        return;
    }
    if (https.IsReached())
        FUZZ_CHECK(https.interval.Contains(decision.offset, kHttpsSlackSeconds));
    switch (sntp.kind) {
    case AgreementKind::Agreed:
        FUZZ_CHECK(decision.offset == sntp.offset);
        break;
    case AgreementKind::Single:
        FUZZ_CHECK(https.IsReached() && decision.offset == sntp.offset);
        break;
    case AgreementKind::NoAnswer:
        // With no SNTP answer, a step rests on HTTPS alone, and only on an interval no wider than
        // kHttpsAloneWidestSeconds.
        FUZZ_CHECK(https.IsReached() && https.interval.Width() <= kHttpsAloneWidestSeconds);
        break;
    case AgreementKind::Disagreed:
        // Disagreed was already forced to ServersDisagree above, so reaching Step with it breaks
        // the property.
        FUZZ_CHECK(false);
        break;
    }
}

void CheckProbe(const OffsetInterval& known, size_t site, size_t count, double earliest)
{
    // Beyond 1e9 a double no longer resolves 1e-6 reliably, so such inputs are skipped rather than
    // checked against those tolerances.
    if (!IsUsable(known) || !std::isfinite(earliest) || std::fabs(earliest) > 1e9 ||
        std::fabs(known.low) > 1e9 || std::fabs(known.high) > 1e9)
        return;
    const double split = ProbeSplit(known, site, count);
    FUZZ_CHECK(known.Contains(split, 1e-6));
    const double moment = ProbeMoment(split, earliest);
    // The moment lies in the second that begins at earliest, within 1e-6 either way.
    FUZZ_CHECK(moment >= earliest - 1e-6 && moment < earliest + 1.0 + 1e-6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    AgreementDecision sntp;
    // % 4 maps any byte onto the four kinds the switch in CheckStep covers.
    sntp.kind = static_cast<AgreementKind>(input.Take<uint8_t>() % 4);
    // Agreement of the SNTP servers never decides on a number that is not finite.
    sntp.offset = input.Take<double>();
    if (!std::isfinite(sntp.offset))
        sntp.offset = 0.0;
    const double earliest = input.Take<double>();
    std::vector<OffsetInterval> sites;
    // A tail shorter than a pair still yields an interval, with the missing bytes read as zeros by
    // Take.
    while (input.RestSize() > 0 && sites.size() < kMostSites) {
        const double low = input.Take<double>();
        sites.push_back({low, input.Take<double>()});
    }

    const HttpsConsensus consensus = FindConsensus(sites);
    CheckConsensus(sites, consensus);
    CheckStep(sntp, consensus);
    for (size_t site = 0; site < sites.size(); ++site)
        CheckProbe(sites[site], site, sites.size(), earliest);
    return 0;
}
