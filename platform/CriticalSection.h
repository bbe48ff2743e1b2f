#pragma once

#include <windows.h>

namespace ATL {

// A critical section that lives exactly as long as the object.
class CComAutoCriticalSection
{
public:
    CComAutoCriticalSection() { ::InitializeCriticalSection(&m_sec); }
    ~CComAutoCriticalSection() { ::DeleteCriticalSection(&m_sec); }
    CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
    CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;

    void Lock() { ::EnterCriticalSection(&m_sec); }
    void Unlock() { ::LeaveCriticalSection(&m_sec); }

private:
    CRITICAL_SECTION m_sec;
};

// Holds a lock for the life of a scope.
template <class TLock> class CComCritSecLock
{
public:
    explicit CComCritSecLock(TLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CComCritSecLock() { m_lock.Unlock(); }
    CComCritSecLock(const CComCritSecLock&) = delete;
    CComCritSecLock& operator=(const CComCritSecLock&) = delete;

private:
    TLock& m_lock;
};

} // namespace ATL
