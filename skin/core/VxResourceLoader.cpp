/*
 * Reads resources from the executable's module, the one GetModuleHandleW(nullptr) names.
 * FindPicture maps factors above 1 to a twin resource found by name, LoadDocument copies a
 * document's bytes, and LoadBitmap uses FindResource only to get the module handle.
 */
#include "skin/core/VxResourceLoader.h"

bool VxResourceLoader::FindResource(WORD id, LPCWSTR type, HMODULE* module, HRSRC* resource)
{
    *module = ::GetModuleHandleW(nullptr);
    *resource = nullptr;
    // With no type, only the module is named: the result is true and the resource stays null.
    if (type == nullptr)
        return true;
    *resource = ::FindResourceW(*module, MAKEINTRESOURCEW(id), type);
    return *resource != nullptr;
}

namespace {

// The name of a picture's larger twin, "X2_501"; empty for factor 1.
std::wstring PictureName(WORD id, int factor)
{
    if (factor == 1)
        return std::wstring();
    // For id 501 and factor 2 this gives "X2_501".
    return L"X" + std::to_wstring(factor) + L"_" + std::to_wstring(id);
}

} // namespace

bool VxResourceLoader::FindPicture(WORD id, int factor, LPCWSTR type, HMODULE* module,
                                   HRSRC* resource)
{
    // Factor 1 looks up the integer id itself, not a name.
    if (factor == 1)
        return FindResource(id, type, module, resource);
    *module = ::GetModuleHandleW(nullptr);
    *resource = ::FindResourceW(*module, PictureName(id, factor).c_str(), type);
    return *resource != nullptr;
}

bool VxResourceLoader::LoadDocument(WORD id, std::string& document)
{
    HMODULE module = nullptr;
    HRSRC resource = nullptr;
    if (!FindResource(id, kVxResType, &module, &resource))
        return false;
    const DWORD size = ::SizeofResource(module, resource);
    if (size == 0)
        return false;
    const HGLOBAL loaded = ::LoadResource(module, resource);
    if (loaded == nullptr)
        return false;
    const auto* bytes = static_cast<const char*>(::LockResource(loaded));
    if (bytes == nullptr)
        return false;
    // The bytes are copied so the string owns them.
    document.assign(bytes, size);
    // The string then holds size + 1 bytes, ending in a zero even when the resource has none.
    document.push_back('\0');
    return true;
}

HBITMAP VxResourceLoader::LoadBitmap(WORD id, int factor)
{
    HMODULE module = nullptr;
    HRSRC unused = nullptr;
    // The result is not checked, because a null type always returns true.
    FindResource(id, nullptr, &module, &unused);
    if (factor == 1)
        return ::LoadBitmapW(module, MAKEINTRESOURCEW(id));
    return ::LoadBitmapW(module, PictureName(id, factor).c_str());
}
