/*
 * Keeps Init's instance handle, or the executable's own when given null; Term clears it.
 */
#include "platform/AppModule.h"

namespace WTL {

HRESULT CAppModule::Init(const void* /*objectMap*/, HINSTANCE instance, const GUID* /*libraryId*/)
{
    m_instance = instance != nullptr ? instance : ::GetModuleHandleW(nullptr);
    return S_OK;
}

void CAppModule::Term()
{
    m_instance = nullptr;
}

} // namespace WTL
