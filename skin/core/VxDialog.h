#pragma once

#include "skin/core/VxPanel.h"

// The container of layouts (tag "dlg"): places each child by the child's
// position inside its own rectangle less its style's margins.
class CVxDialog : public CVxPanel
{
public:
    const char* GetObjectClass() const override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    void RepositionChildren() override;
    void RepositionChild(CVxWindow* child) override;

protected:
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};
