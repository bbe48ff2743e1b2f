#pragma once

#include <string>

// Converts UTF-8 text (code page 65001) to a wide string; bytes that are not
// valid UTF-8 become replacement characters.
std::wstring WideFromUtf8(const char* text);
