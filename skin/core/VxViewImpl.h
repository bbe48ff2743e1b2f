#pragma once

#include "skin/core/VxWindow.h"

#include <windows.h>

// The element operations of a view, by element id. T is the view: it finds
// elements (FindChildByCmdID) and repaints them (RedrawElement).
template <class T> class CVxViewImpl
{
public:
    // Sets the text of the element with the id and repaints where it was and
    // where it is now (an automatically sized element may change its size).
    // False, and nothing repainted, when no element has the id.
    bool SetItemText(int id, LPCWSTR text)
    {
        T* view = static_cast<T*>(this);
        CVxWindow* element = view->FindChildByCmdID(id);
        if (element == nullptr)
            return false;
        const bool changed = element->GetInnerText() != (text != nullptr ? text : L"");
        view->RedrawElement(element, true);
        element->SetInnerText(text);
        view->RedrawElement(element, true);
        if (changed)
            view->OnElementTextChanged(*element);
        return true;
    }

    // Enabling clears the disabled bit; disabling sets it and clears hover.
    // The pressed bit stays as it is. False when no element has the id.
    bool EnableItem(int id, bool enable)
    {
        T* view = static_cast<T*>(this);
        CVxWindow* element = view->FindChildByCmdID(id);
        if (element == nullptr)
            return false;
        const DWORD old = enable ? element->ModifyState(0, kVxStateDisabled)
                                 : element->ModifyState(kVxStateDisabled, kVxStateHover);
        view->RedrawElement(element, true);
        if ((old ^ element->GetState()) & kVxStateDisabled)
            view->OnElementAvailabilityChanged(*element);
        return true;
    }
};
