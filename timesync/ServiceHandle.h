#pragma once

#include <windows.h>

// Owns one handle of the service control manager or of a service and closes
// it when destroyed; null when empty.
class CServiceHandle
{
public:
    CServiceHandle() = default;
    ~CServiceHandle() { Close(); }
    CServiceHandle(const CServiceHandle&) = delete;
    CServiceHandle& operator=(const CServiceHandle&) = delete;

    // Takes ownership of a handle; any handle held so far is closed first.
    void Attach(SC_HANDLE handle)
    {
        Close();
        m_handle = handle;
    }

    void Close()
    {
        if (m_handle != nullptr) {
            ::CloseServiceHandle(m_handle);
            m_handle = nullptr;
        }
    }

    operator SC_HANDLE() const { return m_handle; }

private:
    SC_HANDLE m_handle = nullptr;
};
