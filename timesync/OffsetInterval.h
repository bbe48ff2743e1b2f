#pragma once

// What the Date of HTTPS answers tells about our clock: an interval that
// holds the clock's offset, intervals of several sites brought together, and
// when to ask again so that the next answer narrows the interval. No platform
// types, so that it builds and is tested anywhere.

#include <cstddef>
#include <vector>

// Offsets of our clock (seconds, server time minus our time) known to lie
// from low to high. Empty when low is above high.
struct OffsetInterval
{
    double low = 0.0;
    double high = -1.0;

    bool IsEmpty() const { return !(low <= high); }
    double Width() const { return high - low; }
    double Middle() const { return low + (high - low) / 2.0; }
    // With slack seconds added on each side.
    bool Contains(double offset, double slack = 0.0) const
    {
        return low - slack <= offset && offset <= high + slack;
    }
};

// One answer: the server stamped its whole-second date some time between our
// send and our receive, all three in seconds on our clock's line, so the
// offset lies in [date - received, date + 1 - sent].
OffsetInterval IntervalFromDate(double date, double sent, double received);

// Both at once; empty when they do not overlap.
OffsetInterval Intersect(const OffsetInterval& a, const OffsetInterval& b);

enum class ConsensusKind {
    Unreachable, // no site answered
    Split,       // sites answered, but no single largest group of two or more overlaps
    Single,      // exactly one site answered: its interval
    Agreed,      // the largest group of sites whose intervals overlap, two or more
};

struct HttpsConsensus
{
    ConsensusKind kind = ConsensusKind::Unreachable;
    OffsetInterval interval; // the group's intersection when Single or Agreed
    size_t sites = 0;        // sites in that group

    bool IsReached() const { return kind == ConsensusKind::Single || kind == ConsensusKind::Agreed; }
};

// Brings the answering sites' intervals together (one per site; empty or
// not-a-number ones are left out). Intervals that overlap pairwise share a
// point, so a group is the set of intervals holding some point. Two different
// groups of the largest size are a split.
HttpsConsensus FindConsensus(const std::vector<OffsetInterval>& sites);

// Where the next answer of site (of count sites) cuts the interval known so
// far: the offset at which our clock plus it is a whole second at the moment
// the server stamps that answer. The sites cut at different fractions, so that
// answers of several sites together narrow the interval faster than each alone.
double ProbeSplit(const OffsetInterval& known, size_t site, size_t count);

// The first moment on our clock's line, not before earliest, at which the
// server's clock passes a whole second when our clock plus split is its time.
double ProbeMoment(double split, double earliest);
