#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

class CVxWindow;

// Names one element for the life of the process; 0 names none.
typedef UINT VxElementHandle;

// The process-wide map from element handle to element. Handles are given out
// from 1 upward in order of registration and never reused. It also keeps the
// radio groups: for each group name, the radio boxes loaded with it, so that
// checking one clears the others wherever they are shown. Every operation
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

    // Appends an element to the list of a radio group (made when missing).
    // An element already in the list is not added again.
    bool JoinRadioGroup(const std::string& group, VxElementHandle element);
    // Takes an element out of a radio group's list; the list stays, even empty.
    void LeaveRadioGroup(const std::string& group, VxElementHandle element);
    // Sets the element's checked bit and clears it on every other member of
    // the group (made when missing). Returns the members whose bit it cleared.
    std::vector<VxElementHandle> CheckInRadioGroup(const std::string& group,
                                                   VxElementHandle element);
    // The members of a radio group in order of joining; empty for none.
    std::vector<VxElementHandle> GetRadioGroup(const std::string& group);

private:
    class Lock;

    CRITICAL_SECTION m_lock;
    VxElementHandle m_lastHandle = 0;
    std::unordered_map<VxElementHandle, CVxWindow*> m_elements;
    std::unordered_map<std::string, std::vector<VxElementHandle>> m_radioGroups;
};
