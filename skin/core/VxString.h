#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

// The string table that layouts draw "%str<number>%" texts from. Loading adds
// to the table and never clears it; a number loaded twice keeps the later text.
class VxString
{
public:
    // The process-wide table, made on first use.
    static VxString& Instance();

    // Loads the string table document stored as resource 'id'.
    bool LoadTable(WORD id);
    // Reads a string table document: root "string", entries <s id="n">text</s>.
    bool LoadTableText(const char* document);

    // The text stored for 'number', owned by the table; null when there is none.
    LPCWSTR Get(UINT32 number) const;

private:
    std::unordered_map<UINT32, std::wstring> m_strings;
};
