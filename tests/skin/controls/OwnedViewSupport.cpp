/*
 * Sets up a dialog view over a pop-up parent window and supplies colour-filled native child
 * windows for it. The parent's window procedure writes the view's notifications and passed-on keys
 * into a ViewOwnerLog. It finds that log through the window's user data, which Open stores before
 * the view is created. Each child window keeps its object pointer in its user data and then swaps
 * in its own procedure, which paints with the object's brush and counts real moves and sizes.
 * Click and MouseMove send the view its mouse messages synchronously, then pump whatever those
 * posted.
 */
#include "tests/skin/controls/OwnedViewSupport.h"

namespace {

constexpr wchar_t kParentClass[] = L"VxOwnedViewTestParent";
constexpr wchar_t kChildClass[] = L"VxOwnedViewTestChild";

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The log is attached only after CreateWindowExW returns, so messages sent during creation
    // find null here and go to the default procedure.
    auto* log = reinterpret_cast<ViewOwnerLog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && log != nullptr) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == VXNM_TAB_SELCHANGING) {
            auto& question = *reinterpret_cast<VxTabSelChangingNotify*>(lParam);
            // The question is logged before it is answered: the stored copy keeps cancel as the
            // view sent it, and only the caller's structure is refused.
            log->selChanging.push_back(question);
            if (log->refuseSelection)
                question.cancel = TRUE;
        } else if (header.code == VXNM_REALWND_RESIZED) {
            log->resized.push_back(*reinterpret_cast<const VxRealWndResizedNotify*>(lParam));
        } else if (header.code == VXNM_COMMAND) {
            log->commands.push_back(reinterpret_cast<const VxCommandNotify*>(lParam)->itemId);
        } else if (header.code == VXNM_LBUTTONDOWN) {
            log->presses.push_back(reinterpret_cast<const VxItemNotify*>(lParam)->itemId);
        }
        // Once a log is attached, every WM_NOTIFY is answered 0, whatever its code.
        return 0;
    }
    if (message == WM_KEYDOWN && log != nullptr)
        log->keys.push_back(wParam);
    if (message == WM_SYSCOMMAND)
        return 0; // no window move loop in a test
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses()
{
    // The static's initializer runs once per process, so the two classes are registered once even
    // though every child window and every Open calls this.
    static const bool registered = [] {
        WNDCLASSW parent = {};
        parent.lpfnWndProc = ParentProc;
        parent.hInstance = ::GetModuleHandleW(nullptr);
        parent.lpszClassName = kParentClass;
        ::RegisterClassW(&parent);
        WNDCLASSW child = {};
        // Children start with the default procedure; each constructor then replaces it for its own
        // window.
        child.lpfnWndProc = DefWindowProcW;
        child.hInstance = ::GetModuleHandleW(nullptr);
        child.lpszClassName = kChildClass;
        ::RegisterClassW(&child);
        return true;
    }();
    (void)registered;
}

} // namespace

OwnedChildWindow::OwnedChildWindow(HWND view, int id, COLORREF color, bool visible)
    : m_brush(::CreateSolidBrush(color))
{
    RegisterClasses();
    // The control id travels in the HMENU argument, as child windows take it. The window starts at
    // 0,0 with a size of 5 x 5.
    m_window = ::CreateWindowExW(0, kChildClass, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), 0, 0,
                                 5, 5, view, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(m_window, nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
}

OwnedChildWindow::~OwnedChildWindow()
{
    // The window goes before the brush it erases with.
    Destroy();
    ::DeleteObject(m_brush);
}

void OwnedChildWindow::Destroy()
{
    if (m_window != nullptr)
        ::DestroyWindow(m_window);
    // Clearing the handle makes the destructor's second call do nothing after a test has called
    // Destroy.
    m_window = nullptr;
}

RECT OwnedChildWindow::RectInView() const
{
    RECT rect = {};
    ::GetWindowRect(m_window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(m_window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LRESULT CALLBACK OwnedChildWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    auto* self = reinterpret_cast<OwnedChildWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // A change carrying both SWP_NOMOVE and SWP_NOSIZE, such as a show, a hide or a z-order
    // change, is not counted. Any move or resize adds one.
    if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags &
                                           (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        ++self->m_positionChanges;
    if (message == WM_ERASEBKGND) {
        RECT client = {};
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, self->m_brush);
        // Nonzero tells Windows the background is erased, so the child shows only its brush
        // colour.
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void OwnedView::Open(const char* skins, const char* styles, const char* layer, int width,
                     int height)
{
    VxRegisterControls();
    ASSERT_TRUE(VxSkinPool::Instance().LoadTableText(skins));
    ASSERT_TRUE(VxStylePool::Instance().LoadTableText(styles));
    RegisterClasses();
    m_parent = ::CreateWindowExW(0, kParentClass, L"", WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    ::SetWindowLongPtrW(m_parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_log));
    ASSERT_TRUE(m_view.LoadLayer(layer));
    const RECT rect = {0, 0, width, height};
    // ASSERT_* in this helper leaves only Open on failure. The test body goes on unless it checks
    // for a fatal failure.
    ASSERT_NE(m_view.Create(m_parent, &rect, L"", 0, 0, kVxDialogViewId), nullptr);
    PumpMessages();
}

void OwnedView::TearDown()
{
    // Destroying the parent also destroys the view and any child windows under it.
    if (m_parent != nullptr)
        ::DestroyWindow(m_parent);
}

void OwnedView::Click(int x, int y)
{
    // The move comes first, so the view has the pointer over the point before the press.
    // MAKELPARAM puts x in the low word and y in the high word.
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    m_view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PumpMessages();
}

void OwnedView::MouseMove(int x, int y)
{
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PumpMessages();
}

void OwnedView::ShowOnDisplay()
{
    ::ShowWindow(m_parent, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_parent);
    PumpMessages();
}
