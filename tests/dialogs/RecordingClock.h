#pragma once

#include "dialogs/SystemClock.h"

#include <windows.h>

#include <vector>

// Stands in for the machine's clock: remembers every time it is asked to set
// and leaves the real clock alone.
class RecordingClock final : public ISystemClock
{
public:
    BOOL Set(const SYSTEMTIME& utc) override
    {
        times.push_back(utc);
        return TRUE;
    }

    std::vector<SYSTEMTIME> times;
};
