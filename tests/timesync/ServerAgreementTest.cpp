#include "timesync/ServerAgreement.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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
    EXPECT_EQ(MajorityAgrees(c.offsets, 4), c.majorityOfFour);
}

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
