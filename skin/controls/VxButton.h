#pragma once

#include "skin/core/VxWindow.h"

// "button": a push button whose face is its style's skin, drawn with the
// element's state, under its text.
class CVxButton : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // Always true: the face follows the mouse whatever the skin and colours.
    bool NeedRedrawWhenStateChange() override;
};
