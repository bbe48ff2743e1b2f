// SNTP replies as they arrive off the network: the checks, the kiss code and
// the decoding read only the bytes that arrived, and an answer that passes
// the checks has a delay within the wait.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"
#include "timesync/SntpPacket.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const CNtpTime sendTime(input.Take<uint64_t>());
    const CNtpTime arrivalTime = sendTime.AddSeconds(input.Take<uint16_t>() / 1024.0);
    const double waitSeconds = input.Take<uint8_t>() / 16.0;
    // Mostly the reply echoes its own nonce, so that the checks behind the
    // first are reached; bit 0 of the control byte spoils the echo.
    const uint8_t control = input.Take<uint8_t>();

    // The reply in a buffer of its own exact length, so that any read past
    // what arrived is caught.
    const std::vector<uint8_t> reply(input.Rest(), input.Rest() + input.RestSize());
    uint8_t nonce[kSntpNonceSize] = {};
    if (reply.size() >= 32)
        std::memcpy(nonce, reply.data() + 24, kSntpNonceSize);
    if (control & 1)
        nonce[0] ^= 0x01;

    SntpExchange exchange;
    exchange.reply = reply.data();
    exchange.length = reply.size();
    exchange.nonce = nonce;
    exchange.sendTime = sendTime;
    exchange.arrivalTime = arrivalTime;
    exchange.waitSeconds = waitSeconds;

    switch (CheckReply(exchange)) {
    case ReplyVerdict::Answer: {
        FUZZ_CHECK(reply.size() >= kSntpHeaderSize);
        const SntpResult result = DecodeReply(exchange);
        FUZZ_CHECK(result.stratum >= 1 && result.stratum <= 255);
        FUZZ_CHECK(result.leapIndicator >= 0 && result.leapIndicator <= 2);
        FUZZ_CHECK(result.roundTripDelay >= 0.0 && result.roundTripDelay <= waitSeconds);
        FUZZ_CHECK(std::isfinite(result.clockOffset));
        FUZZ_CHECK(!(result.transmit < EarliestServerTime()));
        result.ServerTimeAtArrival();
        break;
    }
    case ReplyVerdict::KissOfDeath:
        FUZZ_CHECK(reply.size() >= kSntpHeaderSize);
        KissCodeOf(exchange);
        break;
    case ReplyVerdict::NotOurs:
        FUZZ_CHECK(reply.size() < 32 || (control & 1));
        break;
    case ReplyVerdict::Unusable:
        break;
    }
    return 0;
}
