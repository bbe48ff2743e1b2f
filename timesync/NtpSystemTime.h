#pragma once

#include "timesync/NtpTime.h"

#include <windows.h>

// NTP times to and from the calendar and file times Windows keeps.
CNtpTime NtpTimeFromSystemTime(const SYSTEMTIME& utc);
SYSTEMTIME SystemTimeFromNtpTime(const CNtpTime& time);
CNtpTime NtpTimeFromFileTime(const FILETIME& utc);
FILETIME FileTimeFromNtpTime(const CNtpTime& time);
