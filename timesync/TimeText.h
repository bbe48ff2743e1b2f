#pragma once

#include <windows.h>

#include <string>

// A calendar time as the windows show it: "YYYY年MM月DD日 hh:mm:ss", every
// field but the year with a leading zero.
std::wstring FormatTimeText(const SYSTEMTIME& time);
