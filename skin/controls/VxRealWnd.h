#pragma once

#include "skin/core/VxWindow.h"

// "realwnd": keeps a native window that the owner made (a child of the host
// view window, found by its control id "ctrlid") on the element's rectangle,
// and shows or hides it with the element. The window stays the owner's: the
// element never creates, destroys or reparents it.
class CVxRealWnd : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    // "ctrlid", after the element's own attributes.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    // The native window paints itself; hover and press change nothing here.
    bool NeedRedrawWhenStateChange() override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    void ShowAllRealWindows(bool show) override;

    // The native window: the host view's child with the control id, looked
    // up until it exists (and again once it has been destroyed); null while
    // there is none.
    HWND GetRealHwnd();
    // Puts the native window onto the element's rectangle, then shows or
    // hides it.
    void ShowRealWindow(bool show);

    int GetCtrlId() const { return m_ctrlId; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // Tells the host view's parent the element's new rectangle.
    void NotifyResized();

    int m_ctrlId = 0;
    // Not owned.
    HWND m_window = nullptr;
};
