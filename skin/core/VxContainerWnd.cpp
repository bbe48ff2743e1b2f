/*
 * Container defaults: the class reports itself as a container, finds no children and places none.
 */
#include "skin/core/VxContainerWnd.h"

bool CVxContainerWnd::IsContainer() const
{
    return true;
}

CVxWindow* CVxContainerWnd::FindChildByCmdID(int /*id*/)
{
    return nullptr;
}

void CVxContainerWnd::RepositionChildren() {}

void CVxContainerWnd::RepositionChild(CVxWindow* /*child*/) {}
