/*
 * Turns the SNTP agreement and the HTTPS consensus into a verdict on stepping the clock. An SNTP
 * offset decides when there is one, checked against the HTTPS interval when a consensus was
 * reached. With no SNTP answer, a narrow enough HTTPS interval is used on its own.
 */
#include "timesync/StepRules.h"

namespace {

StepDecision Step(double offset)
{
    return {StepVerdict::Step, offset};
}

StepDecision Refuse(StepVerdict verdict)
{
    return {verdict, 0.0};
}

} // namespace

StepDecision DecideStep(const AgreementDecision& sntp, const HttpsConsensus& https)
{
    switch (sntp.kind) {
    // Disagreeing servers refuse the step even when HTTPS reached a consensus.
    case AgreementKind::Disagreed:
        return Refuse(StepVerdict::ServersDisagree);
    case AgreementKind::Agreed:
    case AgreementKind::Single:
        if (https.IsReached()) {
            // The HTTPS interval must contain the SNTP offset, given kHttpsSlackSeconds, or the
            // step is refused as NotVerified.
            return https.interval.Contains(sntp.offset, kHttpsSlackSeconds)
                       ? Step(sntp.offset)
                       : Refuse(StepVerdict::NotVerified);
        }
        // A group of servers is believed without a witness; a lone server is not.
        return sntp.kind == AgreementKind::Agreed ? Step(sntp.offset)
                                                  : Refuse(StepVerdict::NotVerified);
    case AgreementKind::NoAnswer:
        break;
    }
    // Only NoAnswer reaches here: the interval's middle is used when its width is at most
    // kHttpsAloneWidestSeconds; otherwise, or without a consensus, NoServer.
    if (https.IsReached() && https.interval.Width() <= kHttpsAloneWidestSeconds)
        return Step(https.interval.Middle());
    return Refuse(StepVerdict::NoServer);
}
