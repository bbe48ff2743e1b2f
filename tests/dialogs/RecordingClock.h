#pragma once

#include "dialogs/SystemClock.h"

#include <windows.h>

#include <vector>

// Stands in for the machine's clock: remembers every time it is asked to set
// and leaves the real clock alone. Refuses with an error when told to.
class RecordingClock final : public ISystemClock
{
public:
    BOOL Set(const SYSTEMTIME& utc) override
    {
        times.push_back(utc);
        if (refusal == ERROR_SUCCESS)
            return TRUE;
        ::SetLastError(refusal);
        return FALSE;
    }

    std::vector<SYSTEMTIME> times;
    DWORD refusal = ERROR_SUCCESS;
};
