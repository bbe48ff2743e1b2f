/*
 * Maps handles to live elements for the whole process and keeps, per radio-group name, the handles
 * that joined it. Every method takes the same critical section through Lock, so calls from several
 * threads are serialised. Radio groups hold handles, not pointers: CheckInRadioGroup looks each
 * one up in the element map, which is how an element that was unregistered but never left its
 * group is skipped instead of being touched.
 */
#include "skin/core/VxElementRegistry.h"

#include "skin/core/VxWindow.h"

#include <algorithm>

// Enters the section when made and leaves it when destroyed, so every return path releases it;
// copying is deleted so that one object leaves exactly once.
class VxElementRegistry::Lock
{
public:
    explicit Lock(CRITICAL_SECTION& section) : m_section(section)
    {
        EnterCriticalSection(&m_section);
    }
    ~Lock() { LeaveCriticalSection(&m_section); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

VxElementRegistry& VxElementRegistry::Instance()
{
    // Made on the first call; since C++11 the initialisation of a function-local static runs once
    // even when threads race.
    static VxElementRegistry registry;
    return registry;
}

VxElementRegistry::VxElementRegistry()
{
    InitializeCriticalSection(&m_lock);
}

VxElementRegistry::~VxElementRegistry()
{
    DeleteCriticalSection(&m_lock);
}

VxElementHandle VxElementRegistry::Register(CVxWindow* element)
{
    Lock lock(m_lock);
    // Pre-increment, so the first handle is 1 and 0 is never handed out.
    const VxElementHandle handle = ++m_lastHandle;
    m_elements[handle] = element;
    return handle;
}

bool VxElementRegistry::Unregister(VxElementHandle handle)
{
    Lock lock(m_lock);
    // False for a handle never given out or already removed. Group lists are left as they are.
    return m_elements.erase(handle) != 0;
}

CVxWindow* VxElementRegistry::GetElement(VxElementHandle handle)
{
    Lock lock(m_lock);
    const auto found = m_elements.find(handle);
    return found != m_elements.end() ? found->second : nullptr;
}

size_t VxElementRegistry::GetCount()
{
    Lock lock(m_lock);
    return m_elements.size();
}

bool VxElementRegistry::JoinRadioGroup(const std::string& group, VxElementHandle element)
{
    Lock lock(m_lock);
    // operator[] makes an empty list for a new group name.
    std::vector<VxElementHandle>& members = m_radioGroups[group];
    if (std::find(members.begin(), members.end(), element) == members.end())
        members.push_back(element);
    return true;
}

void VxElementRegistry::LeaveRadioGroup(const std::string& group, VxElementHandle element)
{
    Lock lock(m_lock);
    const auto found = m_radioGroups.find(group);
    if (found == m_radioGroups.end())
        return;
    std::vector<VxElementHandle>& members = found->second;
    // The erase-remove idiom drops every occurrence of the handle.
    members.erase(std::remove(members.begin(), members.end(), element), members.end());
}

std::vector<VxElementHandle> VxElementRegistry::CheckInRadioGroup(const std::string& group,
                                                                  VxElementHandle element)
{
    Lock lock(m_lock);
    // operator[] makes the group when missing. The element gets its checked bit even when it never
    // joined the group.
    const std::vector<VxElementHandle>& members = m_radioGroups[group];
    const auto checked = m_elements.find(element);
    if (checked != m_elements.end())
        checked->second->ModifyState(kVxStateChecked, 0);

    std::vector<VxElementHandle> cleared;
    for (const VxElementHandle member : members) {
        if (member == element)
            continue;
        const auto other = m_elements.find(member);
        // Members that are unregistered or already unchecked are skipped, so 'cleared' lists only
        // bits that changed: with group [3, 5, 7], only 5 checked, checking 3 returns [5].
        if (other == m_elements.end() || !(other->second->GetState() & kVxStateChecked))
            continue;
        other->second->ModifyState(0, kVxStateChecked);
        cleared.push_back(member);
    }
    return cleared;
}

std::vector<VxElementHandle> VxElementRegistry::GetRadioGroup(const std::string& group)
{
    Lock lock(m_lock);
    const auto found = m_radioGroups.find(group);
    // Returns a copy, so the caller can walk it after the lock is released.
    return found != m_radioGroups.end() ? found->second : std::vector<VxElementHandle>();
}
