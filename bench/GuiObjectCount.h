#pragma once

#include <windows.h>

// How many GDI and USER objects a process holds. GetGuiResources answers on
// Windows; Wine does not implement it (it fails with
// ERROR_CALL_NOT_IMPLEMENTED), so there the GDI objects are counted in the
// process's GDI handle table and the USER objects are its windows. A count
// that cannot be taken is -1.
struct GuiObjectCount
{
    long gdiObjects = -1;
    long userObjects = -1;
    // True when the counts come from Wine's handle table and the window list.
    bool countedByHand = false;
};

GuiObjectCount CountGuiObjects(HANDLE process, DWORD processId);
