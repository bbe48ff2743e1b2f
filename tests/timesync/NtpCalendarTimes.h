/*
 * Builds NtpCalendarTime values for test tables from positional fields, with the time of day
 * defaulting to midnight and other fields left as default construction leaves them.
 */
#pragma once

#include "timesync/NtpTime.h"

#include <cstdint>

// A calendar time for test tables.
inline NtpCalendarTime Calendar(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0,
                                uint16_t minute = 0, uint16_t second = 0, uint16_t millisecond = 0)
{
    NtpCalendarTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.millisecond = millisecond;
    return time;
}
