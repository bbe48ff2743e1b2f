#pragma once

// Sockets first: the fake time servers need them before windows.h.
#include <winsock2.h>

#include "DialogTestSupport.h"
#include "ModalScript.h"
#include "RecordingClock.h"
#include "TestThreads.h"

#include "dialogs/MainDlg.h"
#include "tests/timesync/SteppedClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The main dialog over fake time servers on 127.0.0.1 (silent until a test
// gives them an answer), a repair that touches no service and a recorder in
// place of the machine's clock, run by a script of steps. The time engine
// reads a clock the test can step, the machine's until it does.
class MainDialogHarness : public ::testing::Test
{
protected:
    // How far ahead of this machine AnswerServerAhead() puts the servers.
    static constexpr int kServerAheadDays = 3;
    static constexpr double kServerAheadSeconds = kServerAheadDays * 86400.0;

    explicit MainDialogHarness(size_t serverCount) : m_servers(serverCount)
    {
        // A step that runs out of time ends every dialog's loop.
        m_script.onTimeOut = [] { ::PostQuitMessage(0); };
    }

    int Run()
    {
        const int code = m_dialog.DoModal();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(m_script.Completed());
        return code;
    }

    void AnswerServerAhead() { m_servers.SetResponder(AnswerEveryRequest(kServerAheadSeconds)); }

    CVxDialogView& View() { return m_dialog.GetView(); }
    std::wstring TextOf(UINT id) { return Element(View(), id)->GetInnerText(); }
    bool IsDisabled(UINT id) { return Element(View(), id)->IsDisabled(false); }
    // The notice while it is shown over the main window, else null.
    HWND Notice()
    {
        const std::vector<HWND> owned = OwnedWindows(m_dialog);
        return owned.empty() ? nullptr : owned.front();
    }

    FakeSntpServer m_servers;
    SteppedClock m_localClock;
    LoopbackSyncThread m_sync{m_servers, m_localClock};
    HeldRepair m_repair;
    RecordingClock m_clock;
    CMainDlg m_dialog{CMainDlg::kLayoutId, m_sync, m_repair, m_clock};
    ModalScript m_script;
};
