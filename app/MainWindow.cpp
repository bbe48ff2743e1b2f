/*
 * Connects the main dialog to the shared threads and a local clock, and returns its end code.
 */
#include "app/MainWindow.h"

#include "app/ProcessObjects.h"
#include "dialogs/MainDlg.h"
#include "dialogs/SystemClock.h"

int RunMainWindow()
{
    CSystemClock clock;
    CMainDlg dialog(CMainDlg::kLayoutId, g_syncTimeThread, g_fixTimeThread, clock);
    return dialog.DoModal();
}
