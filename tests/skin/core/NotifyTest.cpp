/*
 * Checks the WM_NOTIFY messages that elements send to their host window. HostWindow builds a real
 * hidden frame with a child of control id 1000, whose window procedure HostProc copies each
 * notification into g_received and answers kHostAnswer. Tests drive elements through SetContainer,
 * mouse messages and NotifyInvalidateRect, then compare the recorded headers and payloads. The
 * constructor clears g_received, so each test starts from an empty record.
 */
#include "skin/core/VxNotify.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kHostId = 1000;
// A distinctive return value, so a test can see the host's answer come back through
// NotifyInvalidateRect.
constexpr LRESULT kHostAnswer = 77;

// What the host window received, copied out of the records while they lived.
struct Received
{
    WPARAM wParam;
    NMHDR hdr;
    UINT itemId;
    std::string itemClass;
    int action;
    VxElementHandle element;
    RECT rect;
};

std::vector<Received> g_received;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return ::DefWindowProcW(window, message, wParam, lParam);
    Received received = {};
    received.wParam = wParam;
    // Every notification starts with an NMHDR, so the header is read first and its code picks the
    // larger record that lParam points at; other codes keep only the header.
    received.hdr = *reinterpret_cast<const NMHDR*>(lParam);
    if (received.hdr.code == VXNM_ELEMENT) {
        const auto& notify = *reinterpret_cast<const VxElementNotify*>(lParam);
        received.itemId = notify.itemId;
        received.itemClass = notify.itemClass;
        received.action = notify.action;
    } else if (received.hdr.code == VXNM_INVALIDATERECT) {
        const auto& notify = *reinterpret_cast<const VxInvalidateRectNotify*>(lParam);
        received.element = notify.element;
        received.rect = notify.rect;
    }
    g_received.push_back(received);
    return kHostAnswer;
}

// A hidden top-level window with one child, the host, of control id 1000,
// which records the notifications it receives.
class HostWindow
{
public:
    HostWindow()
    {
        // Registering again in later tests fails because the class already exists; the result is
        // ignored and the existing class is used.
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VxNotifyTestHost";
        ::RegisterClassW(&windowClass);
        m_frame = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr,
                                    nullptr, nullptr, nullptr);
        // The control id goes in the menu parameter, which child windows use for their id; element
        // notifications carry it as wParam and idFrom.
        m_host = ::CreateWindowExW(0, L"VxNotifyTestHost", L"", WS_CHILD, 0, 0, 200, 200, m_frame,
                                   reinterpret_cast<HMENU>(kHostId), nullptr, nullptr);
        g_received.clear();
    }
    ~HostWindow() { ::DestroyWindow(m_frame); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Get() const { return m_host; }
    // Destroying the frame destroys the host child with it, so a test can check what happens once
    // the host is gone.
    void Destroy() { ::DestroyWindow(m_frame); }

private:
    HWND m_frame;
    HWND m_host;
};

class Notify : public LayoutTest
{
protected:
    HostWindow host;
};

TEST_F(Notify, MouseMovesAndLeavesAreReportedWhenAsked)
{
    ASSERT_NE(host.Get(), nullptr);
    const auto both = LoadElement<CTestElement>(R"(<x id="11" notify="3"/>)");
    const auto moves = LoadElement<CTestElement>(R"(<x id="12" notify="1"/>)");
    const auto none = LoadElement<CTestElement>(R"(<x id="13"/>)");
    // notify="3" reports both moves and leaves, "1" reports only moves, and no attribute reports
    // nothing, so exactly three notifications arrive, in this order.
    for (CVxWindow* element : {both.get(), moves.get(), none.get()}) {
        element->SetContainer(host.Get());
        SendElementMessage(element, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
        SendElementMessage(element, WM_MOUSELEAVE, 0, 0);
    }

    ASSERT_EQ(g_received.size(), 3u);
    const struct
    {
        UINT itemId;
        int action;
    } expected[] = {{11, kVxActionMouseMove}, {11, kVxActionMouseLeave}, {12, kVxActionMouseMove}};
    for (size_t i = 0; i < g_received.size(); ++i) {
        const Received& received = g_received[i];
        EXPECT_EQ(received.wParam, WPARAM{kHostId});
        EXPECT_EQ(received.hdr.hwndFrom, host.Get());
        EXPECT_EQ(received.hdr.idFrom, UINT_PTR{kHostId});
        EXPECT_EQ(received.hdr.code, 6u);
        EXPECT_EQ(received.itemId, expected[i].itemId);
        EXPECT_EQ(received.itemClass, "wnd");
        EXPECT_EQ(received.action, expected[i].action);
    }
}

TEST_F(Notify, RepaintRequestCarriesTheElementAndTheRectangle)
{
    const auto dialog = LoadElement(R"(<dlg><dlg id="21"/></dlg>)");
    dialog->SetContainer(host.Get());
    CVxWindow* element = dialog->FindChildByCmdID(21);

    // Repaint requests carry the element's own id 21 as wParam and idFrom and leave hwndFrom null,
    // unlike the mouse notifications; they return the host's answer.
    EXPECT_EQ(element->NotifyInvalidateRect({5, 6, 70, 80}), kHostAnswer);
    ASSERT_EQ(g_received.size(), 1u);
    const Received& received = g_received[0];
    EXPECT_EQ(received.wParam, WPARAM{21});
    EXPECT_EQ(received.hdr.hwndFrom, nullptr);
    EXPECT_EQ(received.hdr.idFrom, UINT_PTR{21});
    EXPECT_EQ(received.hdr.code, 1000u);
    EXPECT_EQ(received.element, element->GetHandle());
    EXPECT_EQ(received.rect, (RECT{5, 6, 70, 80}));
}

TEST_F(Notify, HiddenElementsAndDeadHostsSendNothing)
{
    const auto dialog = LoadElement(R"(<dlg><dlg id="31"><dlg id="32"/></dlg></dlg>)");
    CVxWindow* middle = dialog->FindChildByCmdID(31);
    CVxWindow* inner = dialog->FindChildByCmdID(32);
    const RECT rect = {0, 0, 10, 10};

    // No host window yet.
    EXPECT_EQ(inner->NotifyInvalidateRect(rect), 0);

    dialog->SetContainer(host.Get());
    // Hiding the middle element silences both it and its child, as the inner element's call shows.
    middle->ModifyState(kVxStateHidden, 0);
    EXPECT_EQ(middle->NotifyInvalidateRect(rect), 0);
    EXPECT_EQ(inner->NotifyInvalidateRect(rect), 0);
    EXPECT_TRUE(g_received.empty());

    middle->ModifyState(0, kVxStateHidden);
    EXPECT_EQ(inner->NotifyInvalidateRect(rect), kHostAnswer);
    EXPECT_EQ(g_received.size(), 1u);

    host.Destroy();
    // Once the host window is destroyed, the call returns 0 and nothing more is recorded.
    EXPECT_EQ(inner->NotifyInvalidateRect(rect), 0);
    EXPECT_EQ(g_received.size(), 1u);
}

} // namespace
