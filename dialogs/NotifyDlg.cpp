#include "dialogs/NotifyDlg.h"

#include "skin/core/VxNotify.h"

std::wstring CNotifyDlg::SentenceForClockSet(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return kClockSet;
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_ACCESS_DENIED:
        return kNoRightToSetTheClock;
    }
    return L"修改本机时间失败（错误 " + std::to_wstring(error) + L"）";
}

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
    SetItemText(kSentenceText, m_sentence.c_str());
    SetItemText(kDetailText, m_detail.c_str());
    // To a screen reader the notice is a dialog whose texts are its message.
    GetView().SetAlert(true);
    return 0;
}

LRESULT CNotifyDlg::OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0)
        GetView().AnnounceAlert();
    // The host and the frame see the move and the resize too.
    handled = FALSE;
    return 0;
}
