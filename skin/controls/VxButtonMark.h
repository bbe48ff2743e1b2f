#pragma once

#include <windows.h>
#include <uxtheme.h>

class VxThemeTable;

// The mark a check box or a radio box draws in front of its text: the visual
// styles' "BUTTON" class part when a theme can be opened, else the classic
// frame-control drawing. The theme is opened at the first drawing (and tried
// again at each drawing while none could be opened) and closed with the mark.
class CVxButtonMark
{
public:
    enum Kind { kCheckBox, kRadioBox };

    // Draws through the process-wide theme table, or another one.
    explicit CVxButtonMark(Kind kind);
    CVxButtonMark(Kind kind, const VxThemeTable& themes) : m_kind(kind), m_themes(themes) {}
    ~CVxButtonMark();
    CVxButtonMark(const CVxButtonMark&) = delete;
    CVxButtonMark& operator=(const CVxButtonMark&) = delete;

    // Draws the mark for the element state bits (hover, pressed, checked,
    // disabled) into 'rect'.
    void Draw(HDC dc, const RECT& rect, DWORD state);

    // The theme part of the mark, and its state for a set of element state
    // bits: disabled, else pressed, else hover, else normal, each one of four
    // values counted from 1, or from 5 when checked.
    int ThemePart() const;
    static int ThemeState(DWORD state);
    // The DrawFrameControl flags of the mark for a set of element state bits.
    UINT FrameControlFlags(DWORD state) const;

    HTHEME GetTheme() const { return m_theme; }

private:
    Kind m_kind;
    const VxThemeTable& m_themes;
    HTHEME m_theme = nullptr;
};

class CVxWindow;

// Draws an element's text the way the element base does, with its style's
// font and colours, starting 'indent' pixels right of the element's left edge
// (beside the mark) and with the given DrawText flags.
void VxDrawTextBesideMark(CVxWindow& element, HDC dc, int indent, UINT format);
