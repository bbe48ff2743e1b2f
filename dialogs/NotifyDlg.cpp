#include "dialogs/NotifyDlg.h"

#include "skin/core/VxNotify.h"

LRESULT CNotifyDlg::OnViewNotify(int, LPNMHDR header, BOOL& handled)
{
    if (header->code == VXNM_COMMAND) {
        switch (reinterpret_cast<const VxCommandNotify*>(header)->itemId) {
        case kOkButton:
            EndDialog(IDOK);
            return 0;
        case kCloseButton:
        case IDCANCEL:
            EndDialog(IDCANCEL);
            return 0;
        }
    }
    handled = FALSE;
    return 0;
}

LRESULT CNotifyDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    // The layout asks for a taskbar button; a notice over the main window
    // should not have one.
    ModifyStyleEx(WS_EX_APPWINDOW, 0);
    return 0;
}
