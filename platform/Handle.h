#pragma once

#include <windows.h>

namespace ATL {

// Owns one kernel object handle and closes it when destroyed; null when empty.
// For handles whose empty value is null (threads, events, mutexes), not for
// file handles that use INVALID_HANDLE_VALUE.
class CHandle
{
public:
    CHandle() = default;
    explicit CHandle(HANDLE handle) : m_h(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    // Takes ownership of a handle; any handle held so far is closed first.
    void Attach(HANDLE handle)
    {
        Close();
        m_h = handle;
    }

    HANDLE Detach()
    {
        const HANDLE handle = m_h;
        m_h = nullptr;
        return handle;
    }

    void Close()
    {
        if (m_h != nullptr) {
            ::CloseHandle(m_h);
            m_h = nullptr;
        }
    }

    operator HANDLE() const { return m_h; }

    HANDLE m_h = nullptr;
};

} // namespace ATL
