#pragma once

#include <windows.h>

#include <string>

// Resource types of the skin engine, matched by the platform without regard to case.
constexpr const wchar_t kVxResType[] = L"vxres";
constexpr const wchar_t kPngResType[] = L"png";

// Reads skin data out of the program's own module: XML documents of the
// private type, PNG files, bitmaps.
class VxResourceLoader
{
public:
    // With a type, searches the module for the resource; without one (null),
    // only names the module. Reports whether it was found.
    static bool FindResource(WORD id, LPCWSTR type, HMODULE* module, HRSRC* resource);
    // The picture 'id' drawn 'factor' times larger: for factor 1 the resource
    // 'id' itself, for the others the resource of the same type named
    // "X<factor>_<id>" (picture 501 drawn twice as large is "X2_501").
    static bool FindPicture(WORD id, int factor, LPCWSTR type, HMODULE* module, HRSRC* resource);

    // Copies the document's bytes into 'document' with one zero byte after
    // them. On failure 'document' is left as it was.
    static bool LoadDocument(WORD id, std::string& document);

    // A device-dependent bitmap compatible with the display, owned by the
    // caller; null when the module has no such bitmap.
    static HBITMAP LoadBitmap(WORD id, int factor = 1);
};
