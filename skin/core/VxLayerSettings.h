#pragma once

#include <windows.h>

#include <string>

class TiXmlElement;

// The window settings of a layer layout: what the dialog host makes its
// window from.
struct VxLayerSettings
{
    std::wstring title;
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    // Host window styles built from the layer's switches.
    DWORD style = kDefaultStyle;
    DWORD exStyle = 0;
    bool resizable = false;

    // A layer window is a pop-up with a system menu unless the layer says
    // otherwise.
    static constexpr DWORD kDefaultStyle = WS_POPUP | WS_SYSMENU;
};

// Reads the attributes of a "layer" element: title, size, minimum size, and
// the switches appwin, child, resize and noborder, in that order, into the
// styles. Integers are decimal; an absent one, or one that does not begin
// with a number, keeps its default.
VxLayerSettings ReadLayerSettings(const TiXmlElement& layer);
