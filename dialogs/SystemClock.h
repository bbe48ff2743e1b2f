#pragma once

#include <windows.h>

// Where the dialogs set the machine's clock: the one place that does, so that
// tests can put a recorder in its place.
class ISystemClock
{
public:
    // Sets the clock to a UTC calendar time; the platform's result.
    virtual BOOL Set(const SYSTEMTIME& utc) = 0;

protected:
    ~ISystemClock() = default;
};

// The machine's real clock (SetSystemTime). The program makes one; tests never do.
class CSystemClock final : public ISystemClock
{
public:
    BOOL Set(const SYSTEMTIME& utc) override;
};
