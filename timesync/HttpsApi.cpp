/*
 * Resolves each WinHTTP and crypt32 entry point by name into its member. The && chain stops at the
 * first name not found, so m_loaded is true only when all fourteen were found, and the members
 * after a missing one stay null.
 */
#include "timesync/HttpsApi.h"

namespace {

// Stores the address found under name, typed as the member's pointer by Proc, and reports whether
// it was found.
template <typename Function> bool Find(const CSystemLibrary& library, LPCSTR name, Function& function)
{
    function = library.Proc<Function>(name);
    return function != nullptr;
}

} // namespace

CHttpsApi::CHttpsApi()
{
    m_loaded = Find(m_winhttp, "WinHttpOpen", Open) &&
               Find(m_winhttp, "WinHttpSetTimeouts", SetTimeouts) &&
               Find(m_winhttp, "WinHttpConnect", Connect) &&
               Find(m_winhttp, "WinHttpOpenRequest", OpenRequest) &&
               Find(m_winhttp, "WinHttpSetOption", SetOption) &&
               Find(m_winhttp, "WinHttpSendRequest", SendRequest) &&
               Find(m_winhttp, "WinHttpReceiveResponse", ReceiveResponse) &&
               Find(m_winhttp, "WinHttpQueryHeaders", QueryHeaders) &&
               Find(m_winhttp, "WinHttpQueryOption", QueryOption) &&
               Find(m_winhttp, "WinHttpCloseHandle", CloseHandle) &&
               Find(m_crypt32, "CertGetCertificateChain", GetCertificateChain) &&
               Find(m_crypt32, "CertFreeCertificateChain", FreeCertificateChain) &&
               Find(m_crypt32, "CertVerifyCertificateChainPolicy", VerifyCertificateChainPolicy) &&
               Find(m_crypt32, "CertFreeCertificateContext", FreeCertificateContext);
}
