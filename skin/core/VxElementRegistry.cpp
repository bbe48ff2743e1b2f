#include "skin/core/VxElementRegistry.h"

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
    const VxElementHandle handle = ++m_lastHandle;
    m_elements[handle] = element;
    return handle;
}

bool VxElementRegistry::Unregister(VxElementHandle handle)
{
    Lock lock(m_lock);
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
