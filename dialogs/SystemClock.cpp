/*
 * Sets the machine clock through SetSystemTime and returns its result.
 */
#include "dialogs/SystemClock.h"

BOOL CSystemClock::Set(const SYSTEMTIME& utc)
{
    return ::SetSystemTime(&utc);
}
