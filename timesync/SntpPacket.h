#pragma once

// SNTP requests and replies as bytes: building a request, deciding whether a
// reply is our usable answer, and what it measured. No platform types, so
// that it builds and is tested anywhere.

#include "timesync/NtpTime.h"

#include <cstddef>
#include <cstdint>

constexpr size_t kSntpHeaderSize = 48;
// The header followed by room for a key identifier and a message digest.
constexpr size_t kSntpReplyBufferSize = 68;
// A request's transmit timestamp: random bits the genuine answer echoes.
constexpr size_t kSntpNonceSize = 8;

// What one SNTP exchange measured. T1 and T4 are our clock; T4 is T1 plus the
// monotonic time that passed, so that a step of our clock in between changes
// nothing.
struct SntpResult
{
    int32_t leapIndicator = 0;
    int32_t stratum = 0;
    CNtpTime sendTime;           // T1: our clock just before the request left
    CNtpTime receive;            // T2: the server's clock when the request arrived
    CNtpTime transmit;           // T3: the server's clock when the reply left
    CNtpTime arrivalTime;        // T4: our clock when the reply arrived
    double roundTripDelay = 0.0; // seconds
    double clockOffset = 0.0;    // seconds; server time minus our time

    // The server's clock when the reply arrived: T3 plus half the delay.
    CNtpTime ServerTimeAtArrival() const { return transmit.AddSeconds(roundTripDelay / 2.0); }
};

// A reply as it arrived, with what the client knows about its own request.
struct SntpExchange
{
    const uint8_t* reply = nullptr;
    size_t length = 0;
    const uint8_t* nonce = nullptr; // kSntpNonceSize bytes sent as the transmit timestamp
    CNtpTime sendTime;              // T1
    CNtpTime arrivalTime;           // T4
    double waitSeconds = 0.0;       // how long the client waits for an answer
};

enum class ReplyVerdict {
    Answer,      // our answer, usable
    NotOurs,     // does not echo our request: discard it and keep waiting
    KissOfDeath, // our answer, stratum 0: the server sends a kiss code instead of the time
    Unusable,    // our answer, but its time cannot be used
};

// What a kiss code asks of the client.
enum class KissCode {
    Deny,  // "DENY", "RSTR": never ask this server again
    Rate,  // "RATE": ask less often
    Other, // anything else: this answer has no time in it
};

// Version 3, client mode, every field zero but the transmit timestamp (the nonce).
void BuildSntpRequest(const uint8_t nonce[kSntpNonceSize], uint8_t request[kSntpHeaderSize]);

ReplyVerdict CheckReply(const SntpExchange& exchange);
// The kiss code of a reply judged KissOfDeath.
KissCode KissCodeOf(const SntpExchange& exchange);
// The measurement of a reply judged Answer.
SntpResult DecodeReply(const SntpExchange& exchange);

// The earliest server time believed: 30 days before this program was built.
CNtpTime EarliestServerTime();
