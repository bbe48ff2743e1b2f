#pragma once

#include "skin/core/VxElementRegistry.h"

#include <vector>

class CVxWindow;

// The panels of a view in the order the keyboard visits them: header, body,
// footer. A panel the layer does not have is null.
struct VxViewPanels
{
    CVxWindow* header;
    CVxWindow* body;
    CVxWindow* footer;
};

// Every element below the panels (the panels themselves not included), depth
// first in layout order. With 'visibleOnly', a hidden element is left out
// with everything below it.
std::vector<CVxWindow*> VxElementsInOrder(const VxViewPanels& panels, bool visibleOnly);

// The visible elements that are objects of their own to a screen reader
// (a role other than None), in layout order.
std::vector<CVxWindow*> VxAccessibleElements(const VxViewPanels& panels);

// The element that takes the keyboard focus after 'current' (or before it,
// when not 'forward'), wrapping around at the ends. 'current' keeps its place
// in the order even when it can no longer take the focus itself; without a
// current element the first (or last) focusable one. 0 when no element can
// take the focus.
VxElementHandle VxNextFocus(const VxViewPanels& panels, VxElementHandle current, bool forward);
