#pragma once

#include "skin/controls/VxButtonMark.h"
#include "skin/core/VxWindow.h"

// "check": a check mark in front of the element's text. A click toggles the
// element's checked bit, which is all the owner reads.
class CVxCheckBox : public CVxWindow
{
public:
    CVxCheckBox() : m_mark(CVxButtonMark::kCheckBox) {}

    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // "check" (kept, but it does not set the checked bit), after the
    // element's own attributes.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    // Always true: the mark follows the mouse.
    bool NeedRedrawWhenStateChange() override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    int GetCheckValue() const { return m_check; }
    const CVxButtonMark& GetMark() const { return m_mark; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    CVxButtonMark m_mark;
    int m_check = 0;
};
