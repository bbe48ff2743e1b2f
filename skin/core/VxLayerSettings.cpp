/*
 * Builds a layer's window settings from the attributes of its XML element: the title is converted
 * from UTF-8 to a wide string, and the sizes and switches are read as integers. The switches then
 * fold into the style and extended-style bits that start from the defaults.
 */
#include "skin/core/VxLayerSettings.h"

#include "skin/core/Utf8Text.h"

#include <tinyxml.h>

namespace {

int IntAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    // QueryIntAttribute leaves 'value' untouched when the attribute is absent or not a number, so
    // such attributes read as 0.
    element.QueryIntAttribute(name, &value);
    return value;
}

} // namespace

VxLayerSettings ReadLayerSettings(const TiXmlElement& layer)
{
    VxLayerSettings settings;
    const char* title = layer.Attribute("title");
    settings.title = title != nullptr ? WideFromUtf8(title) : std::wstring();
    settings.width = IntAttribute(layer, "width");
    settings.height = IntAttribute(layer, "height");
    settings.minWidth = IntAttribute(layer, "min_width");
    settings.minHeight = IntAttribute(layer, "min_height");

    if (IntAttribute(layer, "appwin") != 0)
        settings.exStyle |= WS_EX_APPWINDOW;
    if (IntAttribute(layer, "child") != 0) {
        // A child layer drops the pop-up and system-menu bits for child-window clipping styles.
        settings.style &= ~(WS_POPUP | WS_SYSMENU);
        settings.style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    }
    settings.resizable = IntAttribute(layer, "resize") != 0;
    settings.style |=
        settings.resizable ? WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX : WS_MINIMIZEBOX;
    // Exactly one of the two pairs is added: tool window and topmost for noborder, client and
    // window edges otherwise.
    settings.exStyle |= IntAttribute(layer, "noborder") != 0 ? WS_EX_TOOLWINDOW | WS_EX_TOPMOST
                                                             : WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    return settings;
}
