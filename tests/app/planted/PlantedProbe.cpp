// Loads each planted library by its bare name, as a program that trusts the
// default search order would: beside the planted libraries, each one leaves its
// marker. Shows that planting works where the test runs. Exits with the number
// of libraries that could not be loaded at all.
#include <windows.h>

#include <initializer_list>

int wmain()
{
    int missing = 0;
    for (const wchar_t* name : {L"bcrypt.dll", L"msimg32.dll", L"uxtheme.dll", L"gdiplus.dll"})
        missing += ::LoadLibraryW(name) == nullptr;
    return missing;
}
