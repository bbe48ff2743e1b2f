#pragma once

#include "platform/SystemLibrary.h"

#include <oleacc.h>

// The two functions of the system's accessibility library that the views
// use, looked up at run time: the library is not among the ones Windows
// always loads from its own folder, and the program runs elevated from
// folders the user can write to. Loaded on first use and kept for the
// process, since the standard objects it makes run its code.
class VxOleAcc
{
public:
    static VxOleAcc& Instance();

    VxOleAcc();
    VxOleAcc(const VxOleAcc&) = delete;
    VxOleAcc& operator=(const VxOleAcc&) = delete;

    // The system's own accessible object for a window part; E_NOTIMPL when
    // the library or the function is missing.
    HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) const;
    // The answer to WM_GETOBJECT that hands out 'object'; 0 (nothing handed
    // out) when the library or the function is missing.
    LRESULT LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const;

private:
    typedef HRESULT(WINAPI* CreateStdAccessibleObjectFunction)(HWND, LONG, REFIID, void**);
    typedef LRESULT(WINAPI* LresultFromObjectFunction)(REFIID, WPARAM, LPUNKNOWN);

    CSystemLibrary m_library;
    CreateStdAccessibleObjectFunction m_createStdAccessibleObject;
    LresultFromObjectFunction m_lresultFromObject;
};
