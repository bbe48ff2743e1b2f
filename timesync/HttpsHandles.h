#pragma once

#include "timesync/HttpsApi.h"

#include <windows.h>

#include <memory>

// Owns one WinHTTP handle (session, connection or request) and closes it
// when destroyed; null when empty.
class CInternetHandle
{
public:
    explicit CInternetHandle(const CHttpsApi& api, HINTERNET handle = nullptr)
        : m_api(api), m_handle(handle)
    {}
    ~CInternetHandle() { Close(); }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;

    // Takes ownership of a handle; any handle held so far is closed first.
    void Attach(HINTERNET handle)
    {
        Close();
        m_handle = handle;
    }

    void Close()
    {
        if (m_handle != nullptr) {
            m_api.CloseHandle(m_handle);
            m_handle = nullptr;
        }
    }

    operator HINTERNET() const { return m_handle; }

private:
    const CHttpsApi& m_api;
    HINTERNET m_handle;
};

// A certificate and a certificate chain, freed when they go.
struct CertificateFree
{
    const CHttpsApi* api;
    void operator()(PCCERT_CONTEXT certificate) const { api->FreeCertificateContext(certificate); }
};
struct ChainFree
{
    const CHttpsApi* api;
    void operator()(PCCERT_CHAIN_CONTEXT chain) const { api->FreeCertificateChain(chain); }
};
typedef std::unique_ptr<const CERT_CONTEXT, CertificateFree> CertificatePtr;
typedef std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree> ChainPtr;
