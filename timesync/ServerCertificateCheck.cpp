/*
 * Validates a server's certificate at a time the caller chooses, through the CHttpsApi wrapper. It
 * builds a chain that must carry the server-authentication usage, then applies the SSL chain
 * policy with the host name.
 */
#include "timesync/ServerCertificateCheck.h"

#include "timesync/HttpsHandles.h"

DWORD CheckServerCertificate(const CHttpsApi& api, PCCERT_CONTEXT certificate, const FILETIME& at,
                             const wchar_t* host)
{
    LPSTR serverAuth[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
    // The first member of these structures is their size, so the brace initialiser sets it and
    // zeroes the rest.
    CERT_CHAIN_PARA chainPara{sizeof(chainPara)};
    chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
    chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = serverAuth;
    // Copied because the chain call takes a non-const pointer to the time.
    FILETIME time = at;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    // The server's intermediate certificates came with it, in its store.
    if (!api.GetCertificateChain(nullptr, certificate, &time, certificate->hCertStore,
                                   &chainPara, 0, nullptr, &built))
        return ::GetLastError();
    // From here the chain is freed through the same api when chain leaves scope, on every return.
    const ChainPtr chain(built, ChainFree{&api});

    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
    ssl.cbStruct = sizeof(ssl);
    ssl.dwAuthType = AUTHTYPE_SERVER;
    ssl.pwszServerName = const_cast<wchar_t*>(host);
    CERT_CHAIN_POLICY_PARA policy{sizeof(policy)};
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS status{sizeof(status)};
    if (!api.VerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &status))
        return ::GetLastError();
    // The policy call succeeding only means the check ran; its verdict is status.dwError,
    // ERROR_SUCCESS when the chain is acceptable.
    return status.dwError;
}
