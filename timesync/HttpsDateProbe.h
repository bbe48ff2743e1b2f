#pragma once

#include "platform/CriticalSection.h"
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
    // clock is read only until Cancel returns.
    CHttpsDateProbe(const HttpsSite& site, const ILocalClock& clock, DWORD timeout);

    // One request. ERROR_SUCCESS with answer filled, or why the answer is not
    // used: a WinHTTP error, the certificate's (CERT_E_...), or
    // ERROR_INVALID_DATA for an answer from a cache (one with an Age header)
    // or one whose Date is missing or before the build floor.
    // ERROR_WINHTTP_OPERATION_CANCELLED once Cancel was called.
    DWORD Ask(HttpsDate& answer);

    // From any thread: closes the request on its way, which ends a call
    // waiting on it where WinHTTP does so (Windows; Wine waits on). No
    // request is sent after, and the clock is not read again, so that a
    // thread still waiting on the site may be left to finish on its own.
    void Cancel();

    // The clock's counter, or false once cancelled. From any thread.
    bool ReadCounter(uint64_t& counter);

private:
    // The request on its way, closed by whichever thread gets there first:
    // Ask's when it is done with it, or Cancel's.
    HINTERNET OpenRequest();
    // False when Cancel was called.
    bool CloseRequest();

    DWORD Connect();
    DWORD AskWith(HINTERNET request, HttpsDate& answer);
    DWORD CheckAnswer(HINTERNET request, HttpsDate& answer) const;

    const CHttpsApi m_api;
    const HttpsSite m_site;
    const ILocalClock& m_clock;
    const DWORD m_timeout;
    CInternetHandle m_session;
    CInternetHandle m_connection;
    ATL::CComAutoCriticalSection m_lock; // guards the two below and the clock's use
    HINTERNET m_request = nullptr;
    bool m_cancelled = false;
};
