#pragma once

#include <windows.h>

#include <string>

// The program's executable, built beside the test, opened as a resource file
// so that the tests read exactly the resources that ship.
class ProgramResources
{
public:
    ProgramResources();
    ~ProgramResources();
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    HMODULE Module() const { return m_module; }

    bool Has(WORD id, const wchar_t* type) const;
    // The resource's bytes; empty when the module does not carry it.
    std::string Bytes(WORD id, const wchar_t* type) const;

private:
    HMODULE m_module;
};

// The full path of the program's executable beside the test.
std::wstring ProgramPath();

// The resource types of the skinned window engine.
inline constexpr wchar_t kXmlType[] = L"vxres";
inline constexpr wchar_t kPngType[] = L"png";
