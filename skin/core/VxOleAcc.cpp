/*
 * Process-wide access to the two oleacc functions. The library and both entry points are resolved
 * once in the constructor, and each call checks whether its function pointer was found.
 */
#include "skin/core/VxOleAcc.h"

VxOleAcc& VxOleAcc::Instance()
{
    static VxOleAcc instance;
    return instance;
}

VxOleAcc::VxOleAcc()
    : m_library(L"oleacc.dll"),
      m_createStdAccessibleObject(
          m_library.Proc<CreateStdAccessibleObjectFunction>("CreateStdAccessibleObject")),
      m_lresultFromObject(m_library.Proc<LresultFromObjectFunction>("LresultFromObject"))
{}

HRESULT VxOleAcc::CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid,
                                            void** object) const
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Missing function: the out pointer is already set to null and E_NOTIMPL is returned.
    if (m_createStdAccessibleObject == nullptr)
        return E_NOTIMPL;
    return m_createStdAccessibleObject(window, objectId, iid, object);
}

LRESULT VxOleAcc::LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const
{
    if (m_lresultFromObject == nullptr)
        return 0;
    return m_lresultFromObject(iid, wParam, object);
}
