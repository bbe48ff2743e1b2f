/*
 * Converts CNtpTime to and from SYSTEMTIME, field by field through NtpCalendarTime, and FILETIME,
 * through 100 ns file time units.
 */
#include "timesync/NtpSystemTime.h"

CNtpTime NtpTimeFromSystemTime(const SYSTEMTIME& utc)
{
    // wDayOfWeek is not copied: FromCalendar ignores it.
    NtpCalendarTime calendar;
    calendar.year = utc.wYear;
    calendar.month = utc.wMonth;
    calendar.day = utc.wDay;
    calendar.hour = utc.wHour;
    calendar.minute = utc.wMinute;
    calendar.second = utc.wSecond;
    calendar.millisecond = utc.wMilliseconds;
    return CNtpTime::FromCalendar(calendar);
}

SYSTEMTIME SystemTimeFromNtpTime(const CNtpTime& time)
{
    const NtpCalendarTime calendar = time.ToCalendar();
    SYSTEMTIME utc{};
    utc.wYear = calendar.year;
    utc.wMonth = calendar.month;
    // ToCalendar works out the day of the week, so the result carries a correct one.
    utc.wDayOfWeek = calendar.dayOfWeek;
    utc.wDay = calendar.day;
    utc.wHour = calendar.hour;
    utc.wMinute = calendar.minute;
    utc.wSecond = calendar.second;
    utc.wMilliseconds = calendar.millisecond;
    return utc;
}

CNtpTime NtpTimeFromFileTime(const FILETIME& utc)
{
    // The halves joined high first; times before 1900 come back as 1900-01-01.
    return CNtpTime::FromFileTimeUnits((uint64_t(utc.dwHighDateTime) << 32) | utc.dwLowDateTime);
}

FILETIME FileTimeFromNtpTime(const CNtpTime& time)
{
    const uint64_t units = time.ToFileTimeUnits();
    // Low word first, as FILETIME orders its members.
    return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}
