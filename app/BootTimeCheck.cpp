#include "app/BootTimeCheck.h"

// Not built yet: the clock measurement and the reminder page come with the
// component runtime client. Until then a boot start shows nothing.
int RunBootTimeCheck()
{
    return 0;
}
