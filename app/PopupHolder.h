#pragma once

#include "suite/PopupComponent.h"

#include <windows.h>

// Holds the suite's pop-up component for the length of one reminder, with the
// component runtime initialised for as long as it is needed.
class CPopupHolder
{
public:
    // With a non-zero flag, Create is called at once.
    explicit CPopupHolder(BOOL create = FALSE);
    ~CPopupHolder();
    CPopupHolder(const CPopupHolder&) = delete;
    CPopupHolder& operator=(const CPopupHolder&) = delete;

    // Initialises the runtime (once) and makes the component; true when there is one.
    bool Create();
    bool IsCreated() const { return m_component != nullptr; }
    IPopupComponent* Get() const { return m_component; }

private:
    BOOL m_runtimeInitialised = FALSE;
    IPopupComponent* m_component = nullptr;
};
