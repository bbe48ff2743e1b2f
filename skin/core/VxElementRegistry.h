#pragma once

#include <windows.h>

#include <unordered_map>

class CVxWindow;

// Names one element for the life of the process; 0 names none.
typedef UINT VxElementHandle;

// The process-wide map from element handle to element. Handles are given out
// from 1 upward in order of registration and never reused. Every operation
// holds the registry's lock.
class VxElementRegistry
{
public:
    static VxElementRegistry& Instance();

    VxElementRegistry();
    ~VxElementRegistry();
    VxElementRegistry(const VxElementRegistry&) = delete;
    VxElementRegistry& operator=(const VxElementRegistry&) = delete;

    VxElementHandle Register(CVxWindow* element);
    bool Unregister(VxElementHandle handle);
    // Null for 0 and for handles whose element is gone.
    CVxWindow* GetElement(VxElementHandle handle);
    // How many elements are registered now.
    size_t GetCount();

private:
    class Lock;

    CRITICAL_SECTION m_lock;
    VxElementHandle m_lastHandle = 0;
    std::unordered_map<VxElementHandle, CVxWindow*> m_elements;
};
