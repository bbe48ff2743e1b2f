/*
 * Opens the program file next to the test executable and looks up or copies its resources by id
 * and type.
 */
#include "ProgramResources.h"

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the path up to and including the last separator, so only the file name is replaced.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"timesync.exe";
}

// Loaded as a data file, so resources can be read without running the program's code; m_module is
// null if loading fails.
ProgramResources::ProgramResources()
    : m_module(::LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{}

ProgramResources::~ProgramResources()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

bool ProgramResources::Has(WORD id, const wchar_t* type) const
{
    return ::FindResourceW(m_module, MAKEINTRESOURCEW(id), type) != nullptr;
}

std::string ProgramResources::Bytes(WORD id, const wchar_t* type) const
{
    HRSRC resource = ::FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
    if (resource == nullptr)
        return {};
    const DWORD size = ::SizeofResource(m_module, resource);
    HGLOBAL loaded = ::LoadResource(m_module, resource);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return {};
    // Copies exactly SizeofResource bytes, any zero padding included; a missing or unloadable
    // resource yields an empty string.
    return std::string(static_cast<const char*>(bytes), size);
}
