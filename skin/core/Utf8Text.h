#pragma once

#include <string>

// Converts zero-terminated UTF-8 text to a wide string: UTF-16 where wchar_t
// has 16 bits (Windows), UTF-32 where it has 32. Each maximal part of an
// ill-formed sequence (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a code point beyond U+10FFFF) becomes one
// replacement character U+FFFD, as the Unicode standard recommends. A null
// text, such as TinyXML's text of an empty element, is the empty string.
std::wstring WideFromUtf8(const char* text);
