#include "dialogs/MainDlg.h"

#include "dialogs/ClockCorrection.h"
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
    m_syncNowUsable = false;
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
        SetClock(m_agreement.StepAnchor());
        break;
    case StepVerdict::NotVerified:
        Confirm(CNotifyDlg::kNotVerified);
        break;
    case StepVerdict::ServersDisagree:
        Confirm(CNotifyDlg::kServersDisagree);
        break;
    case StepVerdict::NoServer:
        // No sample of the sync thread stands in: however it was measured,
        // the servers did not confirm it now.
        Confirm(CNotifyDlg::kNoServerAnswered);
        break;
    }
    return 0;
}

LRESULT CMainDlg::OnPowerBroadcast(UINT, WPARAM event, LPARAM, BOOL&)
{
    switch (event) {
    case PBT_APMSUSPEND:
        // The counter may stop while the machine sleeps: the sample would
        // come back hours behind.
        m_syncThread.ForgetSample();
        Refresh();
        break;
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:
        m_syncThread.ForgetSample();
        m_syncThread.AskNow();
        Refresh();
        break;
    }
    return TRUE;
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
    const bool known = !serverTime.empty();
    if (!known)
        serverTime = kConnecting;
    SetSyncNowUsable(known && !m_syncing);
    SetItemText(kServerTimeText, serverTime.c_str());
}

void CMainDlg::SyncNow()
{
    if (!m_repairThread.IsFinished() || !m_agreement.IsFinished())
        return;
    m_syncing = true;
    SetSyncNowUsable(false);
    // The repair may still be restarting the service when the clock is set.
    if (FAILED(m_repairThread.Start()) || FAILED(m_agreement.Start())) {
        m_syncing = false;
        Refresh();
    }
}

void CMainDlg::SetClock(const TimeAnchor& servers)
{
    // The servers' time at their answers' arrival moved on by the counter:
    // a step of our clock in between (the restarted time service, another
    // program) changes nothing, where an offset added to our clock now
    // would be applied on top of it.
    const ILocalClock& local = m_syncThread.Clock();
    const CNtpTime serverNow = servers.At(local.CounterNow());
    const double correction = serverNow.SecondsSince(local.UtcNow());
    if (m_clock.Set(SystemTimeFromNtpTime(serverNow))) {
        Confirm(CNotifyDlg::kClockSet, DescribeClockCorrection(correction));
        return;
    }
    Confirm(CNotifyDlg::SentenceForClockSet(::GetLastError()));
}

void CMainDlg::Confirm(const std::wstring& sentence, const std::wstring& detail)
{
    CNotifyDlg notice(sentence, detail);
    notice.DoModal(m_hWnd);
    m_syncing = false;
    Refresh();
}

void CMainDlg::SetSyncNowUsable(bool usable)
{
    // Only a change is drawn, and told to screen readers.
    if (usable == m_syncNowUsable)
        return;
    EnableItem(kSyncNowButton, usable);
    m_syncNowUsable = usable;
}

void CMainDlg::BringToFront()
{
    const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    KillTimer(kBringToFrontTimer);
}
