#pragma once

#include <functional>
#include <string>

// Replaces the string-table tokens of an element's text: "%str" followed by a
// string number greater than 0 and, somewhere after it, a closing '%'. The
// whole token becomes the text that lookup gives for the number (none counts
// as empty). The search goes on right after the inserted text, so inserted
// text is never searched again. A token without a valid number or without a
// closing '%' stops the substitution; the rest stays as it is.
std::wstring VxSubstituteStringTokens(const std::wstring& text,
                                      const std::function<const wchar_t*(int number)>& lookup);
