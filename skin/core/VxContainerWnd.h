#pragma once

#include "skin/core/VxWindow.h"

// The base of every element that holds other elements. It finds children by
// command id and places them; the base finds none and places nothing.
class CVxContainerWnd : public CVxWindow
{
public:
    bool IsContainer() const override;

    // The first element below this one with the command id, or null.
    virtual CVxWindow* FindChildByCmdID(int id);
    virtual void RepositionChildren();
    virtual void RepositionChild(CVxWindow* child);
};
