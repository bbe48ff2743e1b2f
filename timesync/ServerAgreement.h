#pragma once

// Which answers of several time servers to believe before the clock moves.
// No platform types, so that it builds and is tested anywhere.

#include "timesync/NtpTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Offsets (seconds) closer than this to one another agree.
constexpr double kAgreementSeconds = 1.0;

enum class AgreementKind {
    NoAnswer,  // nobody answered
    Single,    // exactly one answer: believed, as there is nothing to compare it with
    Agreed,    // the largest group of agreeing answers, unique and of two or more
    Disagreed, // no such group: the clock must not be moved
};

// A server's time tied to this machine's monotonic counter (100 ns units):
// the server's time now is serverTime plus the counter's advance since
// counter, whatever happens to our wall clock meanwhile.
struct TimeAnchor
{
    CNtpTime serverTime;
    uint64_t counter = 0;

    CNtpTime At(uint64_t counterNow) const
    {
        return serverTime.AddSeconds(
            static_cast<double>(static_cast<int64_t>(counterNow - counter)) / 1e7);
    }
};

// One server's answer: the offset it measured for our clock (seconds) and
// its time at its arrival.
struct AgreementAnswer
{
    double offset = 0.0;
    TimeAnchor anchor;
};

struct AgreementDecision
{
    AgreementKind kind = AgreementKind::NoAnswer;
    double offset = 0.0;  // seconds; the group's median when Single or Agreed
    size_t groupSize = 0; // answers in the group the offset comes from
    // Single or Agreed, and decided by DecideTime: the group's median server
    // time at the latest counter reading among them.
    TimeAnchor anchor;
};

// A group of agreeing answers is a set whose offsets all lie within
// kAgreementSeconds of one another. Answers that are not finite numbers are
// left out.
AgreementDecision DecideOffset(const std::vector<double>& offsets);
// The same decision over answers, with the agreeing answers' time as its anchor.
AgreementDecision DecideTime(const std::vector<AgreementAnswer>& answers);

// True when more than half of serverCount servers are already in one
// agreeing group: no further answer can change the decision.
bool MajorityAgrees(const std::vector<double>& offsets, size_t serverCount);
