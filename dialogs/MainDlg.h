#pragma once

#include "dialogs/RoundRectFrameHelper.h"
#include "dialogs/SystemClock.h"
#include "platform/MessageMap.h"
#include "skin/core/VxDialogImpl.h"
#include "skin/core/VxDialogView.h"
#include "timesync/AgreementThread.h"
#include "timesync/SyncTimeThread.h"
#include "timesync/WinRunnable.h"

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

// The program's main window: the time server's clock and the local clock,
// refreshed once a second and at once when a server answers, and the button
// "立即同步", which starts the repair of the time service, asks every server
// and every HTTPS site at once, sets the clock when the rules allow and tells
// the outcome in the notice. Runs modally; Esc and the close button end it with 2.
class CMainDlg : public CVxDialogImpl<CMainDlg, CVxDialogView, ATL::CWindow,
                                      ATL::CWinTraits<kVxDialogHostStyle, 0>>,
                 public CWHRoundRectFrameHelper<CMainDlg>
{
    typedef CVxDialogImpl<CMainDlg, CVxDialogView, ATL::CWindow,
                          ATL::CWinTraits<kVxDialogHostStyle, 0>>
        Host;
    typedef CWHRoundRectFrameHelper<CMainDlg> RoundFrame;

public:
    // The layer layout of the main window (resource type VXRES).
    static constexpr UINT kLayoutId = 103;
    // Element ids of the layout.
    static constexpr UINT kCloseButton = 60001;
    static constexpr UINT kMinimiseButton = 60003;
    static constexpr UINT kServerTimeText = 8002;
    static constexpr UINT kLocalTimeText = 8004;
    static constexpr UINT kSyncNowButton = 8005;
    // Timers of the dialog window.
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT_PTR kBringToFrontTimer = 1767;
    // Posted to the dialog: the sync thread stored a sample; the servers'
    // agreement is decided.
    static constexpr UINT kSampleStoredMessage = WM_APP + 1;
    static constexpr UINT kAgreementMessage = WM_APP + 2;

    // The program gives its process-wide sync and repair threads and the real
    // clock; all three must outlive the dialog.
    CMainDlg(UINT layoutId, CSyncTimeThread& syncThread, WinMod::AWinRunnable& repairThread,
             ISystemClock& clock);

    // clang-format off
    BEGIN_MSG_MAP(CMainDlg)
        NOTIFY_ID_HANDLER(kVxDialogViewId, OnViewNotify)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        CHAIN_MSG_MAP(Host)
        CHAIN_MSG_MAP(RoundFrame)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(kSampleStoredMessage, OnSampleStored)
        MESSAGE_HANDLER(kAgreementMessage, OnAgreementDecided)
        MESSAGE_HANDLER(WM_POWERBROADCAST, OnPowerBroadcast)
    END_MSG_MAP()
    // clang-format on

private:
    struct IconDeleter
    {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };

    LRESULT OnViewNotify(int, LPNMHDR header, BOOL& handled);
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnTimer(UINT, WPARAM timer, LPARAM, BOOL&);
    LRESULT OnSampleStored(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnAgreementDecided(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPowerBroadcast(UINT, WPARAM event, LPARAM, BOOL&);

    // Shows the local time and the server time; the button is usable while
    // a server time is known and no "立即同步" is under way.
    void Refresh();
    // Starts a repair and the query of every server unless either runs.
    void SyncNow();
    // Sets the clock to the servers' time now and tells how that went.
    void SetClock(const TimeAnchor& servers);
    // Shows the notice over the window; "立即同步" is over when it closes.
    void Confirm(const std::wstring& sentence, const std::wstring& detail = std::wstring());
    // Enables or disables "立即同步" when that changes.
    void SetSyncNowUsable(bool usable);
    // Raises the window above all others once, then lets it be an ordinary window.
    void BringToFront();

    CSyncTimeThread& m_syncThread;
    WinMod::AWinRunnable& m_repairThread;
    ISystemClock& m_clock;
    CAgreementThread m_agreement;
    // From a click on "立即同步" until its notice has closed.
    bool m_syncing = false;
    // What the button was last set to.
    bool m_syncNowUsable = false;
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter> m_icon;
};
