#pragma once

#include "platform/SystemLibrary.h"

#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

// The WinHTTP and certificate functions the HTTPS check uses, loaded at run
// time from the system folder only: neither library is one of Windows' known
// libraries, and an import would let a library of that name beside the
// (elevated) program be loaded first.
class CHttpsApi
{
public:
    CHttpsApi();
    CHttpsApi(const CHttpsApi&) = delete;
    CHttpsApi& operator=(const CHttpsApi&) = delete;

    // Every function below was found.
    bool IsLoaded() const { return m_loaded; }

    decltype(&::WinHttpOpen) Open = nullptr;
    decltype(&::WinHttpSetTimeouts) SetTimeouts = nullptr;
    decltype(&::WinHttpConnect) Connect = nullptr;
    decltype(&::WinHttpOpenRequest) OpenRequest = nullptr;
    decltype(&::WinHttpSetOption) SetOption = nullptr;
    decltype(&::WinHttpSendRequest) SendRequest = nullptr;
    decltype(&::WinHttpReceiveResponse) ReceiveResponse = nullptr;
    decltype(&::WinHttpQueryHeaders) QueryHeaders = nullptr;
    decltype(&::WinHttpQueryOption) QueryOption = nullptr;
    decltype(&::WinHttpCloseHandle) CloseHandle = nullptr;
    decltype(&::CertGetCertificateChain) GetCertificateChain = nullptr;
    decltype(&::CertFreeCertificateChain) FreeCertificateChain = nullptr;
    decltype(&::CertVerifyCertificateChainPolicy) VerifyCertificateChainPolicy = nullptr;
    decltype(&::CertFreeCertificateContext) FreeCertificateContext = nullptr;

private:
    const CSystemLibrary m_winhttp{L"winhttp.dll"};
    const CSystemLibrary m_crypt32{L"crypt32.dll"};
    bool m_loaded = false;
};
