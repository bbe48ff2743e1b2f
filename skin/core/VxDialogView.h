#pragma once

#include "skin/core/VxDialogViewImpl.h"

// The view's window style: WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP.
constexpr DWORD kVxDialogViewStyle = 0x52010000;

// The control id of the view inside its dialog host.
constexpr UINT kVxDialogViewId = 1000;

// The view of every skinned dialog (see CVxDialogViewImpl).
class CVxDialogView : public CVxDialogViewImpl<CVxDialogView, CVxDialog, ATL::CWindow,
                                               ATL::CWinTraits<kVxDialogViewStyle, 0>>
{};

extern template class CVxDialogViewImpl<CVxDialogView, CVxDialog, ATL::CWindow,
                                        ATL::CWinTraits<kVxDialogViewStyle, 0>>;
