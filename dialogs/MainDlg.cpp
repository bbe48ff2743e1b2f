#include "dialogs/MainDlg.h"

#include "dialogs/NotifyDlg.h"
#include "skin/core/VxNotify.h"
#include "timesync/NtpSystemTime.h"
#include "timesync/TimeText.h"

#include <string>

namespace {

// The window text by which a second start of the program finds this window.
const wchar_t kTitle[] = L"时间同步";
// Shown instead of the server time while no server has answered.
const wchar_t kConnecting[] = L"尝试连接授时服务器...";
const WORD kIconId = 107;

// SC_MINIMIZE with the low bits 2, which the system ignores.
const WPARAM kMinimiseCommand = 0xF022;

} // namespace

CMainDlg::CMainDlg(UINT layoutId, CSyncTimeThread& syncThread, WinMod::AWinRunnable& repairThread,
                   ISystemClock& clock)
    : Host(layoutId), m_syncThread(syncThread), m_repairThread(repairThread), m_clock(clock),
      m_agreement(syncThread.Settings(), syncThread.Clock())
{}

LRESULT CMainDlg::OnViewNotify(int, LPNMHDR header, BOOL& handled)
{
    if (header->code == VXNM_COMMAND) {
        switch (reinterpret_cast<const VxCommandNotify*>(header)->itemId) {
        case IDCANCEL:
        case kCloseButton:
            EndDialog(IDCANCEL);
            return 0;
        case kMinimiseButton:
            SendMessage(WM_SYSCOMMAND, kMinimiseCommand, 0);
            return 0;
        case kSyncNowButton:
            SyncNow();
            return 0;
        }
    }
    handled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    SetWindowText(kTitle);
    // An icon of the dialog's own, destroyed with it; only the big one is set.
    m_icon.reset(static_cast<HICON>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon.get()));
    CenterWindow();
    EnableItem(kSyncNowButton, false);
    SetTimer(kBringToFrontTimer, 150);
    Refresh();
    SetTimer(kRefreshTimer, 1000);
    m_agreement.NotifyWhenDecided(m_hWnd, kAgreementMessage);
    m_syncThread.NotifyOnSample(m_hWnd, kSampleStoredMessage);
    // A second run of the dialog finds the thread running, which is as good.
    m_syncThread.Start();
    return 0;
}

LRESULT CMainDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The sync thread outlives the window.
    m_syncThread.NotifyOnSample(nullptr, 0);
    handled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnSampleStored(UINT, WPARAM, LPARAM, BOOL&)
{
    Refresh();
    return 0;
}

LRESULT CMainDlg::OnAgreementDecided(UINT, WPARAM, LPARAM, BOOL&)
{
    // Posted just before the thread ends; once it has, its decision is complete.
    m_agreement.Wait(INFINITE);
    switch (m_agreement.Step().verdict) {
    case StepVerdict::Step:
        // From the answers' own reading of our clock: a step of the clock
        // since then changes nothing.
        SetClock(SystemTimeFromNtpTime(m_agreement.StepTime()));
        break;
    case StepVerdict::NotVerified:
        Confirm(CNotifyDlg::kNotVerified);
        break;
    case StepVerdict::ServersDisagree:
        Confirm(CNotifyDlg::kServersDisagree);
        break;
    case StepVerdict::NoServer:
        Confirm(CNotifyDlg::kNoServer);
        break;
    }
    return 0;
}

LRESULT CMainDlg::OnTimer(UINT, WPARAM timer, LPARAM, BOOL&)
{
    switch (timer) {
    case kRefreshTimer:
        Refresh();
        break;
    case kBringToFrontTimer:
        BringToFront();
        break;
    }
    return 0;
}

void CMainDlg::Refresh()
{
    FILETIME now;
    FILETIME localNow;
    SYSTEMTIME local;
    ::GetSystemTimeAsFileTime(&now);
    ::FileTimeToLocalFileTime(&now, &localNow);
    ::FileTimeToSystemTime(&localNow, &local);
    SetItemText(kLocalTimeText, FormatTimeText(local).c_str());

    std::wstring serverTime;
    m_syncThread.GetServerTimeText(serverTime);
    if (serverTime.empty())
        serverTime = kConnecting;
    else if (m_repairThread.GetThreadHandle() == nullptr)
        EnableItem(kSyncNowButton, true);
    SetItemText(kServerTimeText, serverTime.c_str());
}

void CMainDlg::SyncNow()
{
    if (!m_repairThread.IsFinished() || !m_agreement.IsFinished())
        return;
    EnableItem(kSyncNowButton, false);
    // The repair may still be restarting the service when the clock is set.
    if (FAILED(m_repairThread.Start()) || FAILED(m_agreement.Start()))
        EnableItem(kSyncNowButton, true);
}

void CMainDlg::SetClock(const SYSTEMTIME& utc)
{
    const DWORD error = m_clock.Set(utc) ? ERROR_SUCCESS : ::GetLastError();
    Confirm(CNotifyDlg::SentenceForClockSet(error));
}

void CMainDlg::Confirm(const std::wstring& sentence)
{
    CNotifyDlg notice(sentence);
    notice.DoModal(m_hWnd);
    EnableItem(kSyncNowButton, true);
}

void CMainDlg::BringToFront()
{
    const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    KillTimer(kBringToFrontTimer);
}
