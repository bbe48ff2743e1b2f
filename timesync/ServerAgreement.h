#pragma once

// Which answers of several time servers to believe before the clock moves.
// No platform types, so that it builds and is tested anywhere.

#include <cstddef>
#include <vector>

// Offsets (seconds) closer than this to one another agree.
constexpr double kAgreementSeconds = 1.0;

enum class AgreementKind {
    NoAnswer,  // nobody answered
    Single,    // exactly one answer: believed, as there is nothing to compare it with
    Agreed,    // the largest group of agreeing answers, unique and of two or more
    Disagreed, // no such group: the clock must not be moved
};

struct AgreementDecision
{
    AgreementKind kind = AgreementKind::NoAnswer;
    double offset = 0.0;  // seconds; the group's median when Single or Agreed
    size_t groupSize = 0; // answers in the group the offset comes from
};

// A group of agreeing answers is a set whose offsets all lie within
// kAgreementSeconds of one another. Answers that are not finite numbers are
// left out.
AgreementDecision DecideOffset(const std::vector<double>& offsets);

// True when more than half of serverCount servers are already in one
// agreeing group: no further answer can change the decision.
bool MajorityAgrees(const std::vector<double>& offsets, size_t serverCount);
