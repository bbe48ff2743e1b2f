/*
 * Checks DecideStep against a table of SNTP agreement results paired with HTTPS site consensus,
 * each row naming the expected verdict and offset. The Sntp and Https helpers fill in a group or
 * site count that matches the kind, so each row only states kind, offset and interval. The rows
 * expect a step to follow the SNTP offset when the sites' interval, widened by the slack, contains
 * it, or when there is no interval and the SNTP servers agreed as a group. Sites alone step to
 * their interval's midpoint when the interval is at most a second wide.
 */
#include "timesync/StepRules.h"

#include <gtest/gtest.h>

namespace {

AgreementDecision Sntp(AgreementKind kind, double offset = 0.0)
{
    AgreementDecision decision;
    decision.kind = kind;
    decision.offset = offset;
    // Agreed stands for a group of three, Single for one, and every other kind for none.
    decision.groupSize = kind == AgreementKind::Agreed ? 3 : kind == AgreementKind::Single ? 1 : 0;
    return decision;
}

HttpsConsensus Https(ConsensusKind kind, OffsetInterval interval = {})
{
    HttpsConsensus consensus;
    consensus.kind = kind;
    consensus.interval = interval;
    consensus.sites = kind == ConsensusKind::Agreed ? 3 : kind == ConsensusKind::Single ? 1 : 0;
    return consensus;
}

// The name becomes the test name suffix, so it must be a valid identifier.
struct RuleCase
{
    const char* name;
    AgreementDecision sntp;
    HttpsConsensus https;
    StepVerdict verdict;
    double offset;
};

class StepRules : public ::testing::TestWithParam<RuleCase>
{};

TEST_P(StepRules, ClockNeverMovesAgainstTheSitesWord)
{
    const RuleCase& c = GetParam();
    const StepDecision decision = DecideStep(c.sntp, c.https);
    EXPECT_EQ(decision.verdict, c.verdict);
    // EXPECT_DOUBLE_EQ allows for rounding in the midpoint; refused rows expect an offset of 0.
    EXPECT_DOUBLE_EQ(decision.offset, c.offset);
}

// An interval 0.08 s wide around one hour ahead; with a quarter second of slack on each side, it
// accepts SNTP offsets from 3599.71 to 3600.29.
const OffsetInterval kHourAhead{3599.96, 3600.04};

// With SNTP NoAnswer, rows step to the middle of an agreed site interval: (10.0 + 11.0) / 2 =
// 10.5. A 1.01 s interval is too wide and gives NoServer. A Single SNTP answer needs a site
// witness, an Agreed one does not, and Disagreed rows give ServersDisagree even when the sites
// agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepRules,
    ::testing::Values(
        RuleCase{"AgreedConfirmed", Sntp(AgreementKind::Agreed, 3600.01),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::Step, 3600.01},
        RuleCase{"SingleConfirmed", Sntp(AgreementKind::Single, 3600.0),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::Step, 3600.0},
        // Within the slack of a quarter second either side, and just beyond it.
        RuleCase{"WithinTheSlackBelow", Sntp(AgreementKind::Agreed, 3599.72),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::Step, 3599.72},
        RuleCase{"BeyondTheSlackBelow", Sntp(AgreementKind::Agreed, 3599.70),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::NotVerified, 0.0},
        RuleCase{"BeyondTheSlackAbove", Sntp(AgreementKind::Agreed, 3600.30),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::NotVerified, 0.0},
        RuleCase{"AllSntpAnHourOff", Sntp(AgreementKind::Agreed, 7200.0),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::NotVerified, 0.0},
        RuleCase{"SingleSiteWitness", Sntp(AgreementKind::Agreed, 3600.0),
                 Https(ConsensusKind::Single, {3599.5, 3600.5}), StepVerdict::Step, 3600.0},
        RuleCase{"AgreedNoWitness", Sntp(AgreementKind::Agreed, 5.0),
                 Https(ConsensusKind::Unreachable), StepVerdict::Step, 5.0},
        RuleCase{"AgreedSitesSplit", Sntp(AgreementKind::Agreed, 5.0),
                 Https(ConsensusKind::Split), StepVerdict::Step, 5.0},
        RuleCase{"SingleNoWitness", Sntp(AgreementKind::Single, 5.0),
                 Https(ConsensusKind::Unreachable), StepVerdict::NotVerified, 0.0},
        RuleCase{"SingleSitesSplit", Sntp(AgreementKind::Single, 5.0),
                 Https(ConsensusKind::Split), StepVerdict::NotVerified, 0.0},
        RuleCase{"SitesAloneNarrow", Sntp(AgreementKind::NoAnswer),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::Step, 3600.0},
        RuleCase{"SitesAloneOneSecond", Sntp(AgreementKind::NoAnswer),
                 Https(ConsensusKind::Agreed, {10.0, 11.0}), StepVerdict::Step, 10.5},
        RuleCase{"SitesAloneTooWide", Sntp(AgreementKind::NoAnswer),
                 Https(ConsensusKind::Agreed, {10.0, 11.01}), StepVerdict::NoServer, 0.0},
        RuleCase{"SitesAloneSplit", Sntp(AgreementKind::NoAnswer), Https(ConsensusKind::Split),
                 StepVerdict::NoServer, 0.0},
        RuleCase{"DisagreeConfirmedAnyway", Sntp(AgreementKind::Disagreed),
                 Https(ConsensusKind::Agreed, kHourAhead), StepVerdict::ServersDisagree, 0.0},
        RuleCase{"DisagreeNoWitness", Sntp(AgreementKind::Disagreed),
                 Https(ConsensusKind::Unreachable), StepVerdict::ServersDisagree, 0.0},
        RuleCase{"Nothing", Sntp(AgreementKind::NoAnswer), Https(ConsensusKind::Unreachable),
                 StepVerdict::NoServer, 0.0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

} // namespace
