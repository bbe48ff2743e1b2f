#include "timesync/OffsetInterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(OffsetInterval, AnswerHoldsEveryOffsetThatCouldHaveStampedItsDate)
{
    // Sent at 99.9, back at 100.1 on our clock; the server said 3700 (1 h ahead).
    const OffsetInterval interval = IntervalFromDate(3700.0, 99.9, 100.1);
    EXPECT_DOUBLE_EQ(interval.low, 3599.9);
    EXPECT_DOUBLE_EQ(interval.high, 3601.1);
    EXPECT_NEAR(interval.Width(), 1.2, 1e-9);
    // A server exactly 3600.5 s ahead stamps 3700 anywhere in [99.9, 100.1].
    EXPECT_TRUE(interval.Contains(3600.5));
    EXPECT_FALSE(interval.Contains(3601.2));
    EXPECT_TRUE(interval.Contains(3601.2, 0.25));
}

TEST(OffsetInterval, IntersectionOfDisjointIntervalsIsEmpty)
{
    EXPECT_TRUE(Intersect({0.0, 1.0}, {1.5, 2.0}).IsEmpty());
    const OffsetInterval both = Intersect({0.0, 1.0}, {0.5, 2.0});
    EXPECT_DOUBLE_EQ(both.low, 0.5);
    EXPECT_DOUBLE_EQ(both.high, 1.0);
    EXPECT_FALSE(Intersect({0.0, 1.0}, {1.0, 2.0}).IsEmpty());
}

struct ConsensusCase
{
    const char* name;
    std::vector<OffsetInterval> sites;
    ConsensusKind kind;
    OffsetInterval interval;
    size_t sites_in_group;
};

class Consensus : public ::testing::TestWithParam<ConsensusCase>
{};

TEST_P(Consensus, LargestOverlappingGroupOfTwoOrMoreDecides)
{
    const ConsensusCase& c = GetParam();
    const HttpsConsensus consensus = FindConsensus(c.sites);
    EXPECT_EQ(consensus.kind, c.kind);
    EXPECT_EQ(consensus.sites, c.sites_in_group);
    if (consensus.IsReached()) {
        EXPECT_DOUBLE_EQ(consensus.interval.low, c.interval.low);
        EXPECT_DOUBLE_EQ(consensus.interval.high, c.interval.high);
    }
}

const OffsetInterval kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, Consensus,
    ::testing::Values(
        ConsensusCase{"NoSite", {}, ConsensusKind::Unreachable, kNone, 0},
        ConsensusCase{"OnlyEmptyAndNaN", {{1.0, 0.0}, {kNaN, 1.0}}, ConsensusKind::Unreachable,
                      kNone, 0},
        ConsensusCase{"OnlyOneAnswered", {{3599.5, 3600.6}}, ConsensusKind::Single,
                      {3599.5, 3600.6}, 1},
        ConsensusCase{"ThreeHonestNarrowEachOther",
                      {{-0.6, 0.5}, {-0.2, 0.9}, {-0.4, 0.1}},
                      ConsensusKind::Agreed,
                      {-0.2, 0.1},
                      3},
        // One site an hour off among three honest ones: outvoted.
        ConsensusCase{"OneOffOutvoted",
                      {{-0.5, 0.5}, {3599.6, 3600.6}, {-0.3, 0.7}, {-0.1, 0.8}},
                      ConsensusKind::Agreed,
                      {-0.1, 0.5},
                      3},
        ConsensusCase{"TwoAgainstOne", {{10.0, 11.0}, {-0.5, 0.5}, {-0.2, 0.7}},
                      ConsensusKind::Agreed, {-0.2, 0.5}, 2},
        ConsensusCase{"TwoThatDisagree", {{-0.5, 0.5}, {3599.5, 3600.5}}, ConsensusKind::Split,
                      kNone, 0},
        ConsensusCase{"TwoAgainstTwo",
                      {{-0.5, 0.5}, {3599.5, 3600.5}, {-0.4, 0.6}, {3599.6, 3600.6}},
                      ConsensusKind::Split,
                      kNone,
                      0},
        // A chain: the first overlaps the second, the second the third, but
        // the first and the third do not meet. Two groups of two: a split.
        ConsensusCase{"ChainOfThree", {{0.0, 1.0}, {0.9, 1.9}, {1.8, 2.8}}, ConsensusKind::Split,
                      kNone, 0},
        ConsensusCase{"TouchingEndsAgree", {{0.0, 1.0}, {1.0, 2.0}}, ConsensusKind::Agreed,
                      {1.0, 1.0}, 2},
        ConsensusCase{"SameIntervalTwiceIsOneGroup", {{0.0, 1.0}, {0.0, 1.0}},
                      ConsensusKind::Agreed, {0.0, 1.0}, 2},
        ConsensusCase{"NaNLeftOut", {{kNaN, kNaN}, {0.0, 1.0}, {0.5, 1.5}}, ConsensusKind::Agreed,
                      {0.5, 1.0}, 2}),
    [](const ::testing::TestParamInfo<ConsensusCase>& info) { return info.param.name; });

// A site whose clock is offset, stamping whole seconds as a server does.
double DateStamped(double stampedAt, double offset)
{
    return std::floor(stampedAt + offset);
}

TEST(OffsetInterval, ProbesTimedAtTheSplitsNarrowThreeSitesTogether)
{
    // Three honest sites 0.3712 s ahead, each answer taking 4 ms there and
    // back, stamped half-way. The first answers are a second wide; each probe
    // after that, sent at the moment ProbeMoment names, cuts the interval
    // the three sites know together.
    const double offset = 0.3712;
    const double trip = 0.004;
    const size_t count = 3;
    std::vector<OffsetInterval> sites(count);
    double now = 10.05;
    for (size_t site = 0; site < count; ++site) {
        sites[site] = IntervalFromDate(DateStamped(now + trip / 2, offset), now, now + trip);
        now += trip;
    }
    for (int round = 0; round < 3; ++round) {
        const OffsetInterval known = FindConsensus(sites).interval;
        for (size_t site = 0; site < count; ++site) {
            const double split = ProbeSplit(known, site, count);
            const double stamp = ProbeMoment(split, now + trip / 2);
            EXPECT_GE(stamp, now + trip / 2);
            EXPECT_NEAR(stamp + split, std::round(stamp + split), 1e-9);
            const double sent = stamp - trip / 2;
            sites[site] = Intersect(
                sites[site], IntervalFromDate(DateStamped(stamp, offset), sent, sent + trip));
            now = sent + trip;
        }
    }
    const HttpsConsensus consensus = FindConsensus(sites);
    ASSERT_EQ(consensus.kind, ConsensusKind::Agreed);
    EXPECT_TRUE(consensus.interval.Contains(offset));
    // Four answers each: 1/64 of a second and the trips' share.
    EXPECT_LT(consensus.interval.Width(), 0.03);
}

TEST(OffsetInterval, ProbeMomentIsTheNextWholeSecondOfTheServer)
{
    EXPECT_DOUBLE_EQ(ProbeMoment(0.25, 10.5), 10.75);
    EXPECT_DOUBLE_EQ(ProbeMoment(0.25, 10.75), 10.75);
    EXPECT_NEAR(ProbeMoment(-3600.4, 10.5), 11.4, 1e-9);
    // Sites cut at a quarter, a half and three quarters of what is known.
    EXPECT_DOUBLE_EQ(ProbeSplit({0.0, 1.0}, 0, 3), 0.25);
    EXPECT_DOUBLE_EQ(ProbeSplit({0.0, 1.0}, 1, 3), 0.5);
    EXPECT_DOUBLE_EQ(ProbeSplit({0.0, 1.0}, 2, 3), 0.75);
    EXPECT_DOUBLE_EQ(ProbeSplit({2.0, 3.0}, 0, 1), 2.5);
}

} // namespace
