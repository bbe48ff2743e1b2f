#pragma once

#include "skin/core/VxWindow.h"

class CVxSkinBase;

// "progress": a horizontal bar filled by the fraction of "value" between
// "min" and "max", with the percentage on it when "showpercent" is set; with
// "progressbar" set, an endless block that moves one step at each paint
// instead. The background is the "bgskin" skin or a framed rounded
// rectangle, the filled part the "posskin" skin or a plain blue bar. The
// element's own text is not drawn. The frame, the bar's inset and the moving
// block's steps are logical pixels, drawn at the element's scale.
class CVxProgress : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // "bgskin", "posskin", "min", "max", "value", "showpercent" and
    // "progressbar", after the element's own attributes. The numbers are read
    // as signed decimals and kept as unsigned 32-bit values.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    UINT32 GetMin() const { return m_min; }
    UINT32 GetMax() const { return m_max; }
    UINT32 GetValue() const { return m_value; }
    // The marquee block as the last paint left it.
    const RECT& GetMarqueeBlock() const { return m_block; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // Puts min and max in order and value between them; the filled fraction.
    double Fraction();
    // Moves the marquee block one step along the element's rectangle.
    void AdvanceMarquee();
    // The background: the skin, or the framed rounded rectangle.
    void DrawTrack(HDC dc);
    // Draws the filled part; returns its rectangle.
    RECT DrawBar(HDC dc, double fraction);

    int m_marqueeOrigin = 0;
    UINT32 m_min = 0;
    UINT32 m_max = 0;
    UINT32 m_value = 0;
    int m_showPercent = 0;
    int m_marqueeFirst = 1;
    int m_marquee = 0;
    RECT m_block = {};
    CVxSkinBase* m_bgSkin = nullptr;
    CVxSkinBase* m_posSkin = nullptr;
};
