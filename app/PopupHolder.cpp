/*
 * Create initialises the suite runtime once and then makes the component. The destructor releases
 * the component, unloads unused libraries and then uninitialises the runtime, in that order.
 */
#include "app/PopupHolder.h"

#include "suite/ComponentRuntime.h"

CPopupHolder::CPopupHolder(BOOL create)
{
    if (create)
        Create();
}

CPopupHolder::~CPopupHolder()
{
    if (m_component != nullptr) {
        m_component->Release();
        m_component = nullptr;
        ZvFreeUnusedLib();
    }
    if (m_runtimeInitialised) {
        ZvCoUninitialize();
        m_runtimeInitialised = FALSE;
    }
}

bool CPopupHolder::Create()
{
    if (m_component != nullptr)
        return true;
    if (!m_runtimeInitialised) {
        // A negative result counts as failure, so the runtime stays uninitialised and a later
        // Create tries again.
        m_runtimeInitialised = ZvCoInitialize(0) >= 0;
        if (!m_runtimeInitialised)
            return false;
    }
    ZvCoCreateInstance(kPopupComponentClassId, kPopupComponentInterfaceId,
                       reinterpret_cast<void**>(&m_component));
    return m_component != nullptr;
}
