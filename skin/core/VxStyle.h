#pragma once

#include "skin/core/VxObject.h"

#include <windows.h>

#include <string>

// One style class: colours, text format, fonts, margins, cursor and skin name
// that layout elements take over by their "class" attribute. A plain value:
// copies share the font handles, which belong to the font pool.
class VxStyle : public CVxObject
{
public:
    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;

    COLORREF crbg = CLR_INVALID;
    COLORREF crbghover = CLR_INVALID;
    COLORREF crtext = CLR_INVALID;
    COLORREF crhover = CLR_INVALID;
    COLORREF crdisabled = 0x00CCCCCC;
    UINT textmode = DT_SINGLELINE | DT_BOTTOM;
    HFONT font = nullptr;
    HFONT hoverfont = nullptr;
    int x_margin = 0;
    int y_margin = 0;
    int spacing = 0;
    int linespacing = 20;
    LPCWSTR cursor = IDC_ARROW;
    std::string skin;
    std::string name;
};

// A style's text format for DrawText on a text that is not ours to change:
// without DT_MODIFYSTRING, with which DrawText writes the shortened text, and
// up to four characters past its end, into the caller's string.
inline UINT VxConstTextFormat(UINT textmode)
{
    return textmode & ~static_cast<UINT>(DT_MODIFYSTRING);
}
