#pragma once

#include "skin/controls/VxImageWnd.h"

// "imgbtn": an image of a named skin chosen by the element's own mouse state,
// from a strip laid out normal, hover, pressed, disabled; "sub" is not used.
class CVxImageBtnWnd : public CVxImageWnd
{
public:
    const char* GetObjectClass() const override;
    // A push button when a click on it reports an id or opens a target;
    // without either it is only a picture.
    VxElementRole GetRole() const override;
    // Always true: the image follows the mouse.
    bool NeedRedrawWhenStateChange() override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};
