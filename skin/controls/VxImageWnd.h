#pragma once

#include "skin/core/VxWindow.h"

class CVxSkinBase;

// "img": one image of a named skin, chosen by the fixed index "sub", drawn
// over the element's background; the element's text is not drawn. Without a
// size of its own it takes the skin's natural size.
class CVxImageWnd : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // "skin" (a name of the skin pool) and "sub" (the image index), after the
    // element's own attributes.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // The picture; the skin pool owns it. Null when the element has none.
    CVxSkinBase* GetSkin() const { return m_skin; }
    int GetSub() const { return m_sub; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    int m_sub = -1;
    CVxSkinBase* m_skin = nullptr;
};
