/*
 * Formats a SYSTEMTIME as the windows' date text with one swprintf; 64 characters hold even
 * five-digit years.
 */
#include "timesync/TimeText.h"

#include <cwchar>

std::wstring FormatTimeText(const SYSTEMTIME& time)
{
    wchar_t buffer[64];
    std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]),
                  L"%04d\u5E74%02d\u6708%02d\u65E5 %02d:%02d:%02d", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
    return buffer;
}
