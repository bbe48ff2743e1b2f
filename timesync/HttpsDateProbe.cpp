/*
 * Asks one HTTPS site for its Date. Connect builds the session and connection once. Ask opens a
 * HEAD request and stamps the counter around the send and receive. CheckAnswer then rejects cached
 * answers, reads the Date and checks the certificate at that time. m_lock serialises OpenRequest,
 * CloseRequest, ReadCounter and Cancel, so after Cancel no request opens and the clock is not read
 * again.
 */
#include "timesync/HttpsDateProbe.h"

#include "timesync/NtpSystemTime.h"
#include "timesync/ServerCertificateCheck.h"
#include "timesync/SntpPacket.h"

namespace {

const wchar_t kUserAgent[] = L"timesync";
// Every cache on the way is to ask the site itself.
const wchar_t kNoCache[] = L"Cache-Control: no-cache\r\n";

// A failed call may leave the last error at zero; the fallback keeps such a failure from reading
// as ERROR_SUCCESS.
DWORD LastErrorOr(DWORD fallback)
{
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? error : fallback;
}

// Joins the two halves: high 1 and low 5 give 4294967301 units of 100 ns.
uint64_t FileTimeUnits(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

CHttpsDateProbe::CHttpsDateProbe(const HttpsSite& site, const ILocalClock& clock, DWORD timeout)
    : m_site(site), m_clock(clock), m_timeout(timeout), m_session(m_api), m_connection(m_api)
{}

DWORD CHttpsDateProbe::Connect()
{
    // A failed earlier attempt leaves m_connection null, so the next call builds a new session,
    // and Attach closes the old one.
    if (m_connection != nullptr)
        return ERROR_SUCCESS;
    if (!m_api.IsLoaded())
        return ERROR_PROC_NOT_FOUND;
    // The proxy settings of the system, found as the browser finds them
    // (Windows 8.1 and later), else WinHTTP's own.
    m_session.Attach(m_api.Open(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (m_session == nullptr) {
        m_session.Attach(m_api.Open(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    }
    if (m_session == nullptr)
        return LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);
    // One value, in milliseconds, for the resolve, connect, send and receive timeouts.
    const int timeout = static_cast<int>(m_timeout);
    m_api.SetTimeouts(m_session, timeout, timeout, timeout, timeout);
    m_connection.Attach(m_api.Connect(m_session, m_site.host.c_str(), m_site.port, 0));
    return m_connection != nullptr ? ERROR_SUCCESS : LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);
}

HINTERNET CHttpsDateProbe::OpenRequest()
{
    const ATL::CComCritSecLock<ATL::CComAutoCriticalSection> lock(m_lock);
    // Checked under the lock, so once Cancel has run no request opens, and a request opened here
    // is seen by a later Cancel.
    if (m_cancelled) {
        ::SetLastError(ERROR_WINHTTP_OPERATION_CANCELLED);
        return nullptr;
    }
    m_request = m_api.OpenRequest(m_connection, L"HEAD", L"/", nullptr, WINHTTP_NO_REFERER,
                                  WINHTTP_DEFAULT_ACCEPT_TYPES,
                                  WINHTTP_FLAG_SECURE | WINHTTP_FLAG_REFRESH);
    return m_request;
}

bool CHttpsDateProbe::CloseRequest()
{
    const ATL::CComCritSecLock<ATL::CComAutoCriticalSection> lock(m_lock);
    if (m_request != nullptr) {
        // Nulling the handle makes the later of Ask and Cancel find nothing to close.
        m_api.CloseHandle(m_request);
        m_request = nullptr;
    }
    return !m_cancelled;
}

bool CHttpsDateProbe::ReadCounter(uint64_t& counter)
{
    const ATL::CComCritSecLock<ATL::CComAutoCriticalSection> lock(m_lock);
    if (m_cancelled)
        return false;
    counter = m_clock.CounterNow();
    return true;
}

void CHttpsDateProbe::Cancel()
{
    const ATL::CComCritSecLock<ATL::CComAutoCriticalSection> lock(m_lock);
    // CloseRequest re-enters the same critical section on this thread, which a Windows critical
    // section allows.
    m_cancelled = true;
    CloseRequest();
}

DWORD CHttpsDateProbe::Ask(HttpsDate& answer)
{
    const DWORD connected = Connect();
    if (connected != ERROR_SUCCESS)
        return connected;
    const HINTERNET request = OpenRequest();
    if (request == nullptr)
        return LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);
    const DWORD error = AskWith(request, answer);
    // Even a successful answer is dropped when Cancel came meanwhile.
    return CloseRequest() ? error : ERROR_WINHTTP_OPERATION_CANCELLED;
}

DWORD CHttpsDateProbe::AskWith(HINTERNET request, HttpsDate& answer)
{
    // Only the certificate's dates are let through here: they are checked
    // below, at the server's time.
    DWORD flags = SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
    if (!m_api.SetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof(flags)))
        return LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);

    // The counters taken just before the send and just after the receive bracket the moment the
    // server stamped its Date.
    if (!ReadCounter(answer.sentCounter))
        return ERROR_WINHTTP_OPERATION_CANCELLED;
    if (!m_api.SendRequest(request, kNoCache, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA,
                              0, 0, 0) ||
        !m_api.ReceiveResponse(request, nullptr))
        return LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);
    if (!ReadCounter(answer.receivedCounter))
        return ERROR_WINHTTP_OPERATION_CANCELLED;
    return CheckAnswer(request, answer);
}

DWORD CHttpsDateProbe::CheckAnswer(HINTERNET request, HttpsDate& answer) const
{
    DWORD size = 0;
    // A cache answered, with a date of its own past.
    m_api.QueryHeaders(request, WINHTTP_QUERY_AGE, WINHTTP_HEADER_NAME_BY_INDEX, nullptr,
                          &size, WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND)
        return ERROR_INVALID_DATA;

    SYSTEMTIME date{};
    size = sizeof(date);
    if (!m_api.QueryHeaders(request, WINHTTP_QUERY_DATE | WINHTTP_QUERY_FLAG_SYSTEMTIME,
                               WINHTTP_HEADER_NAME_BY_INDEX, &date, &size,
                               WINHTTP_NO_HEADER_INDEX))
        return ERROR_INVALID_DATA;
    FILETIME dateTime;
    if (!::SystemTimeToFileTime(&date, &dateTime))
        return ERROR_INVALID_DATA;
    // Stored before the floor check, so a rejected answer still carries its date.
    answer.dateUnits = FileTimeUnits(dateTime);
    if (answer.dateUnits < EarliestServerTime().ToFileTimeUnits())
        return ERROR_INVALID_DATA;

    PCCERT_CONTEXT received = nullptr;
    size = sizeof(received);
    // The certificate context received here must be freed; CertificatePtr frees it through the
    // loaded function.
    if (!m_api.QueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &received, &size) ||
        received == nullptr)
        return LastErrorOr(ERROR_WINHTTP_INTERNAL_ERROR);
    const CertificatePtr certificate(received, CertificateFree{&m_api});
    // Checks the chain at the server's Date rather than at our clock, against the site's host
    // name.
    return CheckServerCertificate(m_api, certificate.get(), dateTime, m_site.host.c_str());
}
