#pragma once

#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <memory>

// Owns one WinHTTP handle (session, connection or request) and closes it
// when destroyed; null when empty.
class CInternetHandle
{
public:
    CInternetHandle() = default;
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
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
            ::WinHttpCloseHandle(m_handle);
            m_handle = nullptr;
        }
    }

    operator HINTERNET() const { return m_handle; }

private:
    HINTERNET m_handle = nullptr;
};

// A certificate and a certificate chain, freed when they go.
struct CertificateFree
{
    void operator()(PCCERT_CONTEXT certificate) const { ::CertFreeCertificateContext(certificate); }
};
struct ChainFree
{
    void operator()(PCCERT_CHAIN_CONTEXT chain) const { ::CertFreeCertificateChain(chain); }
};
typedef std::unique_ptr<const CERT_CONTEXT, CertificateFree> CertificatePtr;
typedef std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree> ChainPtr;
