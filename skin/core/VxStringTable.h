#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Numbered texts read from string table documents: root "string", entries
// <s id="n">text</s>. Loading adds to the table and never clears it; a number
// loaded twice keeps the later text.
class VxStringTable
{
public:
    // Reads a string table document (UTF-8, with or without a byte-order mark).
    bool LoadTableText(const char* document);

    // The text stored for 'number', owned by the table; null when there is none.
    const wchar_t* Get(std::uint32_t number) const;

private:
    std::unordered_map<std::uint32_t, std::wstring> m_strings;
};
