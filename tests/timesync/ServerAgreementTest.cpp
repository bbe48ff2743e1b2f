/*
 * Checks how answers from several time servers are reduced to one decision. The first table feeds
 * plain offsets to DecideOffset and MajorityAgrees. The second wraps each offset in an answer that
 * carries a server time and an arrival counter, then feeds DecideTime, which must also pick the
 * anchor that the decided time is carried from. The tables expect offsets within one second of
 * each other to agree. The largest group of two or more wins only when no other group matches its
 * size, and the decided offset is the median of that group.
 */
#include "timesync/ServerAgreement.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Marks an answer that gave no number. NoNumberLeftOut shows that such entries are dropped before
// grouping, and OnlyNoNumbers shows that a list of nothing else counts as no answer.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct AgreementCase
{
    const char* name;
    std::vector<double> offsets;
    AgreementKind kind;
    double offset;
    size_t groupSize;
    bool majorityOfFour;
};

class ServerAgreement : public ::testing::TestWithParam<AgreementCase>
{};

TEST_P(ServerAgreement, LargestUniqueGroupOfTwoOrMoreDecides)
{
    const AgreementCase& c = GetParam();
    const AgreementDecision decision = DecideOffset(c.offsets);
    EXPECT_EQ(decision.kind, c.kind);
    EXPECT_DOUBLE_EQ(decision.offset, c.offset);
    EXPECT_EQ(decision.groupSize, c.groupSize);
    // MajorityAgrees is asked about four servers. The table expects true for groups of three and
    // four and false for two or one, so a majority means more than half.
    EXPECT_EQ(MajorityAgrees(c.offsets, 4), c.majorityOfFour);
}

// Worked rows: TwoAgree takes the median of 0.4 and -0.3, which is 0.05. AllAgreeEvenMedian
// averages the middle pair, 0.2 and 0.3, to 0.25. ExactlyOneSecondApart agrees while a microsecond
// more disagrees, so the one-second bound is inclusive. Every Disagreed or NoAnswer row expects
// offset 0 and group size 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAgreement,
    ::testing::Values(
        AgreementCase{"NoAnswer", {}, AgreementKind::NoAnswer, 0.0, 0, false},
        AgreementCase{"OnlyNoNumbers", {kNaN, kNaN}, AgreementKind::NoAnswer, 0.0, 0, false},
        AgreementCase{"Single", {259200.0}, AgreementKind::Single, 259200.0, 1, false},
        AgreementCase{"TwoAgree", {0.4, -0.3}, AgreementKind::Agreed, 0.05, 2, false},
        AgreementCase{"TwoDisagree", {0.0, 259200.0}, AgreementKind::Disagreed, 0.0, 0, false},
        AgreementCase{
            "AllAgreeEvenMedian", {0.3, 0.1, 0.2, 0.4}, AgreementKind::Agreed, 0.25, 4, true},
        AgreementCase{"LiarFirst", {259200.0, 0.2, 0.0, 0.1}, AgreementKind::Agreed, 0.1, 3, true},
        AgreementCase{"LiarLast", {0.2, 0.0, 0.1, -259200.0}, AgreementKind::Agreed, 0.1, 3, true},
        AgreementCase{"LiarBesideTwo", {0.0, 259200.0, 0.5}, AgreementKind::Agreed, 0.25, 2, false},
        AgreementCase{"TwoAgainstTwo",
                      {0.0, 259200.0, 0.1, 259200.1},
                      AgreementKind::Disagreed,
                      0.0,
                      0,
                      false},
        AgreementCase{"ExactlyOneSecondApart", {5.0, 6.0}, AgreementKind::Agreed, 5.5, 2, false},
        AgreementCase{
            "JustOverOneSecond", {5.0, 6.000001}, AgreementKind::Disagreed, 0.0, 0, false},
        // 0 and 1.2 do not agree: two groups of two, neither larger.
        AgreementCase{
            "OverlappingGroups", {0.0, 0.6, 1.2}, AgreementKind::Disagreed, 0.0, 0, false},
        AgreementCase{"NoNumberLeftOut", {kNaN, 2.0, 2.5}, AgreementKind::Agreed, 2.25, 2, false}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

} // namespace

namespace {

// Our clock read L at counter 0; answer i arrived at counter[i] (100 ns
// units) with the server's time L + counter[i] + offset[i].
struct AnchorCase
{
    const char* name;
    std::vector<double> offsets;
    std::vector<uint64_t> counters;
    AgreementKind kind;
    double offset;          // of the decided anchor from our clock
    uint64_t anchorCounter; // the latest arrival among the agreeing answers
};

class ServerAgreementAnchor : public ::testing::TestWithParam<AnchorCase>
{};

TEST_P(ServerAgreementAnchor, TheAgreeingAnswersTimeAtTheLatestOfTheirArrivals)
{
    const AnchorCase& c = GetParam();
    const CNtpTime ours(0xE9000000ull << 32); // 2023-11-22
    std::vector<AgreementAnswer> answers;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        // Counters are in 100 ns units, so dividing by 1e7 gives seconds: 1234567 becomes
        // 0.1234567 s.
        const double arrival = static_cast<double>(c.counters[i]) / 1e7;
        // Each answer's server time is our time plus its arrival plus its own offset, so the
        // offset and the timestamp of an answer always describe the same server clock.
        answers.push_back({c.offsets[i], {ours.AddSeconds(arrival + c.offsets[i]), c.counters[i]}});
    }
    const AgreementDecision decision = DecideTime(answers);
    EXPECT_EQ(decision.kind, c.kind);
    // Without a single or agreeing answer the anchor has no meaning, so only the kind is checked.
    if (c.kind != AgreementKind::Single && c.kind != AgreementKind::Agreed)
        return;
    EXPECT_EQ(decision.anchor.counter, c.anchorCounter);
    const double arrival = static_cast<double>(c.anchorCounter) / 1e7;
    // The anchor's time is its arrival plus the decided offset, not that answer's own offset. In
    // LiarFirst the anchor arrives at counter 400000 (0.04 s) carrying 0.2, yet the expected time
    // is 0.04 + 0.1, the group median.
    EXPECT_NEAR(decision.anchor.serverTime.SecondsSince(ours), arrival + c.offset, 1e-6);
    EXPECT_DOUBLE_EQ(decision.offset, c.offset);
    // Carried on by the counter: 2.5 s later, 2.5 s more.
    EXPECT_NEAR(decision.anchor.At(c.anchorCounter + 25000000).SecondsSince(ours),
                arrival + c.offset + 2.5, 1e-6);
}

// In EvenGroup all four agree, so the anchor is the largest counter, 40. That answer carries
// offset 0.1, yet its expected time still uses the 0.25 median.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAgreementAnchor,
    ::testing::Values(
        AnchorCase{"NoAnswer", {}, {}, AgreementKind::NoAnswer, 0.0, 0},
        AnchorCase{"Single", {30.0}, {1234567}, AgreementKind::Single, 30.0, 1234567},
        // The liar arrives last; its arrival is not the anchor's.
        AnchorCase{"LiarFirst",
                   {259200.0, 0.2, 0.0, 0.1},
                   {90000000, 400000, 100000, 250000},
                   AgreementKind::Agreed,
                   0.1,
                   400000},
        AnchorCase{
            "EvenGroup", {0.3, 0.1, 0.2, 0.4}, {10, 40, 30, 20}, AgreementKind::Agreed, 0.25, 40},
        AnchorCase{"TwoAgainstTwo",
                   {0.0, 259200.0, 0.1, 259200.1},
                   {1, 2, 3, 4},
                   AgreementKind::Disagreed,
                   0.0,
                   0}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

} // namespace
