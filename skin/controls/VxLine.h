#pragma once

#include "skin/core/VxWindow.h"

// "hr": a straight line from the top-left to the bottom-right corner of the
// element's rectangle, in the element's background colour "crbg", with the
// pen width "size" and the pen style "style". A rectangle without height gives
// a horizontal line, one without width a vertical line. Without a background
// colour nothing is drawn.
class CVxLine : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    // "size" and "style" ("solid", "dash", "dot", "dashdot", "dashdotdot"),
    // after the element's own attributes.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    int GetPenStyle() const { return m_penStyle; }
    int GetPenWidth() const { return m_penWidth; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    int m_penStyle = PS_SOLID;
    int m_penWidth = 1;
};
