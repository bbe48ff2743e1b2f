#pragma once

#include "skin/core/VxObject.h"
#include "skin/core/VxScale.h"

#include <windows.h>

// Element state bits that skins look at.
constexpr int kVxStateHover = 0x01;
constexpr int kVxStatePressed = 0x02;
constexpr int kVxStateDisabled = 0x10;

// The state argument of image strips meaning "the whole bitmap".
constexpr int kVxWholeImage = -1;

// A named, reusable way of painting a rectangle, defined in the skin table.
class CVxSkinBase : public CVxObject
{
public:
    // Paints into 'rect' (device pixels) at 'scale'. 'state' is an image
    // index (-1: the whole image) for image strips and a set of element state
    // bits for buttons and bars.
    virtual void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) = 0;
    // The same at 100 %.
    void Draw(HDC dc, const RECT& rect, int state) { Draw(dc, rect, state, VxScale()); }
    // The natural size in logical pixels, for elements that size themselves
    // to their skin.
    virtual SIZE GetSkinSize() const { return SIZE{0, 0}; }
    // True when the skin looks the same in every state.
    virtual bool IgnoreState() const { return true; }
};
