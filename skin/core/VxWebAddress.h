#pragma once

#include <string>

// Whether a link's "href" is a web address the program may hand to the
// browser: "http://" or "https://" (in any case) followed by a host, with no
// space, quote or control character anywhere. Everything else is refused: a
// file, a program name with arguments, a shell folder or any other scheme
// would be run by the shell rather than shown in a browser.
bool VxIsWebAddress(const std::wstring& href);
