#pragma once

// Whether and where the clock moves, from what the SNTP servers agreed on and
// what the HTTPS sites' dates allow. No platform types, so that it builds and
// is tested anywhere.

#include "timesync/OffsetInterval.h"
#include "timesync/ServerAgreement.h"

// An SNTP offset within this of the HTTPS interval (either side) passes.
constexpr double kHttpsSlackSeconds = 0.25;
// The HTTPS interval alone moves the clock only when it is no wider than this.
constexpr double kHttpsAloneWidestSeconds = 1.0;

enum class StepVerdict {
    Step,            // move the clock by offset
    NotVerified,     // the SNTP time is contradicted, or a lone answer has no witness
    ServersDisagree, // the SNTP servers disagree among themselves
    NoServer,        // nothing usable answered
};

struct StepDecision
{
    StepVerdict verdict = StepVerdict::NoServer;
    double offset = 0.0; // seconds to add to our clock when verdict is Step
};

// Sites that answered but split among themselves vouch for nothing, as if
// none had answered.
StepDecision DecideStep(const AgreementDecision& sntp, const HttpsConsensus& https);
