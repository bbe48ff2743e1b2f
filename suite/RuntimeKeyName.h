#pragma once

#include <string>

// Whether a registry path (under HKEY_LOCAL_MACHINE) may serve as the
// runtime key. The name comes from a file beside the program, which anyone who
// can write to that folder can edit, and the elevated program writes the
// key's default value: only a key of some product's own under "SOFTWARE\"
// is taken. Refused are keys outside SOFTWARE, SOFTWARE itself, anything
// under SOFTWARE\Classes, SOFTWARE\Microsoft or SOFTWARE\Policies (also
// through the 32-bit view's Wow6432Node), and names that are not plain: empty
// components (leading, doubled or trailing backslashes), "." or "..", and
// characters other than printable ASCII, whose case folding the registry
// might do differently from ours. Comparisons ignore ASCII case.
bool IsAcceptableRuntimeKey(const std::wstring& path);
