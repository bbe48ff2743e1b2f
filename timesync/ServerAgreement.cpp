/*
 * Decides which of several servers' clock offsets to believe. Offsets that are not finite are
 * dropped and the rest sorted; a sliding window then finds the largest run whose ends lie within
 * kAgreementSeconds, and the decision is Agreed only when exactly one run has that size and it is
 * two or more. DecideOffset returns that run's median offset. DecideTime makes the same choice
 * over whole answers and also carries each chosen answer's server time to a common counter reading
 * for a median anchor. MajorityAgrees reports whether one group already holds more than half of
 * the servers.
 */
#include "timesync/ServerAgreement.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<double> SortedFinite(const std::vector<double>& offsets)
{
    std::vector<double> sorted;
    for (const double offset : offsets) {
        if (std::isfinite(offset))
            sorted.push_back(offset);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The largest groups among sorted offsets: each is a run from first to last
// whose ends lie within the agreement distance. Every largest group is such
// a run, so comparing runs finds them all.
struct LargestGroup
{
    size_t first = 0;
    size_t size = 0;
    size_t count = 0; // how many different runs have that size
};

LargestGroup FindLargestGroup(const std::vector<double>& sorted)
{
    LargestGroup largest;
    size_t first = 0;
    for (size_t last = 0; last < sorted.size(); ++last) {
        // first only moves forward, so the scan is linear. With 0.0, 0.5, 1.2, 1.4: at last=2,
        // 1.2-0.0 exceeds 1.0 so first becomes 1, and the run sizes are 1, 2, 2, 3. Ends exactly
        // 1.0 apart still agree.
        while (sorted[last] - sorted[first] > kAgreementSeconds)
            ++first;
        const size_t size = last - first + 1;
        // Ties are counted, not replaced, and overlapping runs count separately: 0.0, 0.8, 1.6
        // gives runs {0.0, 0.8} and {0.8, 1.6}, so count is 2 and DecideOffset refuses.
        if (size > largest.size) {
            largest = {first, size, 1};
        } else if (size == largest.size) {
            ++largest.count;
        }
    }
    return largest;
}

double MedianOf(const std::vector<double>& sorted, size_t first, size_t size)
{
    // For size 4 from index 1, middle is 3 and the median is the mean of elements 2 and 3; for
    // size 3 from index 1 it is element 2.
    const size_t middle = first + size / 2;
    if (size % 2 != 0)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) / 2.0;
}

} // namespace

AgreementDecision DecideOffset(const std::vector<double>& offsets)
{
    const std::vector<double> sorted = SortedFinite(offsets);
    AgreementDecision decision;
    if (sorted.empty())
        return decision;
    // A lone finite offset is believed as is; with none, the default NoAnswer decision was
    // returned above.
    if (sorted.size() == 1) {
        decision.kind = AgreementKind::Single;
        decision.offset = sorted.front();
        decision.groupSize = 1;
        return decision;
    }

    const LargestGroup largest = FindLargestGroup(sorted);
    // Size below 2 means no two offsets agree; a count above 1 means equally large groups compete,
    // and neither is chosen.
    if (largest.size < 2 || largest.count > 1) {
        decision.kind = AgreementKind::Disagreed;
        return decision;
    }
    decision.kind = AgreementKind::Agreed;
    decision.offset = MedianOf(sorted, largest.first, largest.size);
    decision.groupSize = largest.size;
    return decision;
}

AgreementDecision DecideTime(const std::vector<AgreementAnswer>& answers)
{
    std::vector<AgreementAnswer> sorted;
    for (const AgreementAnswer& answer : answers) {
        if (std::isfinite(answer.offset))
            sorted.push_back(answer);
    }
    // Sorted by offset in the same order as SortedFinite, so offsets matches what DecideOffset
    // sorts and group indexes point into sorted.
    std::sort(sorted.begin(), sorted.end(), [](const AgreementAnswer& a, const AgreementAnswer& b) {
        return a.offset < b.offset;
    });
    std::vector<double> offsets;
    for (const AgreementAnswer& answer : sorted)
        offsets.push_back(answer.offset);

    AgreementDecision decision = DecideOffset(offsets);
    if (decision.kind != AgreementKind::Single && decision.kind != AgreementKind::Agreed)
        return decision;
    // A Single decision's one answer is at index 0; for Agreed the group search is repeated on the
    // same sorted offsets to find where the group starts.
    const size_t first =
        decision.kind == AgreementKind::Single ? 0 : FindLargestGroup(offsets).first;

    // Each answer's time carried to the latest arrival among them, on the
    // counter; the median of those, as for the offsets.
    uint64_t latest = 0;
    // Each chosen anchor is carried to the newest counter reading among them, so times taken at
    // different arrivals become comparable.
    for (size_t i = first; i < first + decision.groupSize; ++i)
        latest = std::max(latest, sorted[i].anchor.counter);
    std::vector<CNtpTime> times;
    for (size_t i = first; i < first + decision.groupSize; ++i)
        times.push_back(sorted[i].anchor.At(latest));
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    CNtpTime median = times[middle];
    // For an even count the median is the midpoint of the two middle times, built as the lower
    // time plus half the seconds between them.
    if (times.size() % 2 == 0)
        median = times[middle - 1].AddSeconds(times[middle].SecondsSince(times[middle - 1]) / 2.0);
    decision.anchor = {median, latest};
    return decision;
}

bool MajorityAgrees(const std::vector<double>& offsets, size_t serverCount)
{
    const std::vector<double> sorted = SortedFinite(offsets);
    // Compared with serverCount, not with the answers received: with 5 servers a group of 3 is
    // needed, since 6 > 5.
    return !sorted.empty() && FindLargestGroup(sorted).size * 2 > serverCount;
}
