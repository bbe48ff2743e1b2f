#pragma once

#include "timesync/HttpsHandles.h"
#include "timesync/LocalClock.h"
#include "timesync/TimeServers.h"

#include <windows.h>

#include <cstdint>

// What one HEAD request told: the server's Date (whole seconds, Windows file
// time units) stamped somewhere between our send and our receive (counter).
struct HttpsDate
{
    uint64_t sentCounter = 0;
    uint64_t receivedCounter = 0;
    uint64_t dateUnits = 0;
};

// Asks one HTTPS site for its Date by HEAD requests over WinHTTP, the
// system's own HTTP stack: the system's proxy settings and trusted roots
// apply. The connection stays open from one request to the next, so that
// only the first pays for the handshake. The certificate is checked as usual
// except for its dates, which are checked at the Date the server sent, so
// that a clock years off can still be put right.
class CHttpsDateProbe
{
public:
    // api must outlive the probe.
    CHttpsDateProbe(const CHttpsApi& api, const HttpsSite& site, const ILocalClock& clock,
                    DWORD timeout);

    // One request. ERROR_SUCCESS with answer filled, or why the answer is not
    // used: a WinHTTP error, the certificate's (CERT_E_...), or
    // ERROR_INVALID_DATA for an answer from a cache (one with an Age header)
    // or one whose Date is missing or before the build floor.
    DWORD Ask(HttpsDate& answer);

private:
    DWORD Connect();
    DWORD CheckAnswer(HINTERNET request, HttpsDate& answer) const;

    const CHttpsApi& m_api;
    const HttpsSite m_site;
    const ILocalClock& m_clock;
    const DWORD m_timeout;
    CInternetHandle m_session;
    CInternetHandle m_connection;
};
