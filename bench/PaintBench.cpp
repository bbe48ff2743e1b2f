// paint_bench [FRAMES] [DPI]: what painting the main window costs. Opens the
// main window's layout in a dialog of its own (no time server is asked) on the
// display, tells it that its screen has DPI dots per inch (default: what the
// system reports; 192 is a screen at 200 %) as a move to such a monitor would,
// then renders into the view's back buffer FRAMES times (default 1000) each
// way:
// - a full repaint: every element of the window;
// - the once-a-second repaint: new texts in the two clocks, only their
//   rectangles re-rendered.
// Each is timed in five rounds of FRAMES frames; the fastest round counts, as
// the one least disturbed by the rest of the machine.
// The view copies its back buffer to the device context it is given; a 1x1
// bitmap takes that copy, so what is timed is the rendering itself.
// Prints "paint_full_frame MS ms", "paint_clocks_frame MS ms" and their ratio.
#include "app/SkinTables.h"
#include "platform/MessageMap.h"
#include "skin/controls/VxControls.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/VxDialogImpl.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>

namespace {

const UINT kMainLayoutId = 103;
const UINT kServerTimeText = 8002;
const UINT kLocalTimeText = 8004;
const int kRounds = 5;

// The main window's layout with nothing behind it.
class CLayoutOnlyDlg : public CVxDialogImpl<CLayoutOnlyDlg>
{
public:
    CLayoutOnlyDlg() : CVxDialogImpl(kMainLayoutId) {}

    // clang-format off
    BEGIN_MSG_MAP(CLayoutOnlyDlg)
        CHAIN_MSG_MAP(CVxDialogImpl<CLayoutOnlyDlg>)
    END_MSG_MAP()
    // clang-format on
};

// A clock text as the window shows it, one second further for each frame.
void ClockText(int frame, wchar_t (&text)[32])
{
    std::swprintf(text, 32, L"2026年12月16日 %02d:%02d:%02d", frame / 3600 % 24, frame / 60 % 60,
                  frame % 60);
}

// Milliseconds per frame of 'frames' calls of 'frame', on the performance
// counter, in the fastest of the rounds.
double MillisecondsPerFrame(int frames, const std::function<void(int)>& frame)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    LONGLONG fastest = 0;
    for (int round = 0; round < kRounds; ++round) {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        for (int i = 0; i < frames; ++i)
            frame(round * frames + i);
        ::QueryPerformanceCounter(&end);
        if (round == 0 || end.QuadPart - start.QuadPart < fastest)
            fastest = end.QuadPart - start.QuadPart;
    }
    return 1000.0 * static_cast<double>(fastest) / static_cast<double>(frequency.QuadPart) / frames;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int frames = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 1000;
    const long dpi = argc > 2 ? std::wcstol(argv[2], nullptr, 10) : 0;
    if (frames <= 0 || dpi < 0 || dpi > 0xFFFF) {
        std::fputs("usage: paint_bench [FRAMES] [DPI]\n", stderr);
        return 2;
    }
    VxRegisterControls();
    LoadSkinTables();

    CLayoutOnlyDlg dialog;
    if (dialog.Create(nullptr) == nullptr) {
        std::printf("error %lu\n", ::GetLastError());
        return 1;
    }
    CVxDialogView& view = dialog.GetView();
    if (dpi != 0) {
        const VxScale scale(static_cast<unsigned>(dpi));
        RECT suggested = {0, 0, scale.Px(view.GetLayer().width), scale.Px(view.GetLayer().height)};
        dialog.SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(&suggested));
    }
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    dialog.UpdateWindow();

    const MemoryDC target;
    const GdiObject<HBITMAP> pixel(::CreateCompatibleBitmap(target, 1, 1));
    const SelectedObject selected(target, pixel.get());
    const auto render = [&] {
        view.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(static_cast<HDC>(target)), PRF_CLIENT);
    };

    // One frame of each kind first: fonts and pictures are loaded on first use.
    view.RedrawAll();
    render();
    const double full = MillisecondsPerFrame(frames, [&](int) {
        view.RedrawAll();
        render();
    });
    const double clocks = MillisecondsPerFrame(frames, [&](int frame) {
        wchar_t text[32];
        ClockText(frame, text);
        dialog.SetItemText(kServerTimeText, text);
        dialog.SetItemText(kLocalTimeText, text);
        render();
    });
    dialog.DestroyWindow();

    std::printf("paint_frames %d frames, fastest of %d rounds\n", frames, kRounds);
    std::printf("paint_dpi %u dpi\n", view.GetScale().Dpi());
    std::printf("paint_full_frame %.4f ms\n", full);
    std::printf("paint_clocks_frame %.4f ms\n", clocks);
    std::printf("paint_full_to_clocks_ratio %.1f x\n", full / clocks);
    return 0;
}
