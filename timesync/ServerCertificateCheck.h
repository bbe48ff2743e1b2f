#pragma once

#include "timesync/HttpsApi.h"

#include <windows.h>
#include <wincrypt.h>

// Checks a server's certificate as a TLS client does (a chain to a trusted
// root, fit for server authentication, issued for host), but at the given
// time rather than by our clock, which may be years off. ERROR_SUCCESS, or
// the chain policy's error (CERT_E_EXPIRED, CERT_E_UNTRUSTEDROOT,
// CERT_E_CN_NO_MATCH, ...), or the last error of building the chain.
DWORD CheckServerCertificate(const CHttpsApi& api, PCCERT_CONTEXT certificate, const FILETIME& at,
                             const wchar_t* host);
