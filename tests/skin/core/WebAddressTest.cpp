/*
 * Checks VxIsWebAddress row by row. Only http or https, in any letter case, followed by a host is
 * accepted. Empty text, file and UNC paths, commands, other schemes, a leading space, an empty
 * host, and addresses holding spaces, quotes, tabs or newlines are all refused.
 */
#include "skin/core/VxWebAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostGoToTheBrowser)
{
    struct Case
    {
        const wchar_t* href;
        bool opened;
    } const cases[] = {
        {L"http://example.test/", true},
        {L"https://example.test/path?q=1#part", true},
        {L"HTTPS://Example.test", true},
        {L"http://127.0.0.1:8080/x", true},
        {L"hTTp://example.test/时间", true},
        // Not the web: files, programs, shell folders, other schemes.
        {L"", false},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"C:\\windows\\system32\\cmd.exe", false},
        {L"cmd.exe /c del C:\\x", false},
        {L"calc", false},
        {L"\\\\server\\share\\setup.exe", false},
        {L"shell:startup", false},
        {L"javascript:alert(1)", false},
        {L"mailto:someone@example.test", false},
        {L"ms-settings:dateandtime", false},
        {L"about:blank", false},
        {L"ftp://example.test/", false},
        {L"httpx://example.test/", false},
        {L" http://example.test/", false},
        // A scheme with no host, or characters the shell would split on.
        {L"http://", false},
        {L"https:", false},
        {L"http:///C:/windows/system32/calc.exe", false},
        {L"http://\\\\server\\share", false},
        {L"http://example.test/ -arg", false},
        {L"http://example.test/\"x", false},
        {L"http://example.test/\tx", false},
        {L"http://example.test/\nfile:///C:/x", false},
    };
    // Each failure prints the address text, so the failing row can be found by it.
    for (const Case& c : cases)
        EXPECT_EQ(VxIsWebAddress(c.href), c.opened) << testing::PrintToString(std::wstring(c.href));
}

} // namespace
