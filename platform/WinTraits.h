#pragma once

#include <windows.h>

namespace ATL {

// The styles a window class is created with when its creator gives none (0).
template <DWORD Style, DWORD ExStyle = 0> class CWinTraits
{
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? Style : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? ExStyle : exStyle; }
};

// A visible child window that clips its siblings and children.
typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;

} // namespace ATL
