#include "app/MainWindow.h"

#include "app/SingleInstance.h"

// Stand-in until the skinned main dialog exists: a plain window with the main
// window's title, run until it is closed.
namespace {

const wchar_t kStandInClass[] = L"TimeSyncStandInWindow";

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int RunMainWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{sizeof(windowClass)};
    windowClass.lpfnWndProc = StandInProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kStandInClass;
    ::RegisterClassExW(&windowClass);

    const HWND window =
        ::CreateWindowExW(0, kStandInClass, kMainWindowTitle,
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                          CW_USEDEFAULT, 460, 300, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 0;
    ::ShowWindow(window, SW_SHOW);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
