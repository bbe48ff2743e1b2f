#include <winsock2.h>

#include "app/BootCommandLine.h"
#include "app/BootTimeCheck.h"
#include "app/CommonControls.h"
#include "app/LibrarySearch.h"
#include "app/MainWindow.h"
#include "app/ProcessObjects.h"
#include "app/SingleInstance.h"
#include "app/SkinTables.h"
#include "skin/controls/VxControls.h"

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPWSTR commandLine, int /*show*/)
{
    // Before anything can load a library: the program runs elevated, often
    // from a folder the user can write to.
    RestrictLibrarySearchToSystemFolder();
    // A start by the user while a boot check runs asks it for the window.
    if (!AcquireSingleInstance(!HasBootSwitch(commandLine)))
        return 0;

    // Start-up results are not looked at: a feature whose service failed to
    // start fails by itself later.
    ::CoInitialize(nullptr);
    WSADATA socketsData;
    ::WSAStartup(MAKEWORD(2, 2), &socketsData);
    ::SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_NOALIGNMENTFAULTEXCEPT);
    ::DefWindowProcW(nullptr, WM_NULL, 0, 0);
    InitializeCommonControls(ICC_BAR_CLASSES);
    _Module.Init(nullptr, instance);

    bool show = true;
    switch (CheckBootCommandLine(commandLine)) {
    case kRunBootCheck:
        show = RunBootTimeCheck() != 0;
        break;
    case kBootCheckDisabled:
        show = false;
        break;
    default:
        break;
    }

    int exitCode = 0;
    if (show) {
        VxRegisterControls();
        LoadSkinTables();
        exitCode = RunMainWindow();
    }
    // The sync thread asks through Windows Sockets: it ends, cancelling any
    // query in flight, before they are cleaned up.
    g_syncTimeThread.Stop();
    g_syncTimeThread.Wait(INFINITE);
    // A repair may still be between stopping and starting the time service:
    // it runs to its end (each of its steps is bounded), with the window
    // already gone, and the repair object, a process-wide one, outlives it.
    if (g_fixTimeThread.GetThreadHandle() != nullptr)
        g_fixTimeThread.Wait(INFINITE);

    _Module.Term();
    ::WSACleanup();
    ::CoUninitialize();
    return exitCode;
}
