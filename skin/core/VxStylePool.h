#pragma once

#include "skin/core/VxStyle.h"

#include <windows.h>

#include <string>
#include <unordered_map>

// The style classes by name (case-sensitive). The class with the empty name is
// the default class, used for every name the table does not define.
class VxStylePool
{
public:
    // The process-wide pool, made on first use.
    static VxStylePool& Instance();

    // Loads the style table stored as resource 'id'. When the resource cannot
    // be read the pool is left as it was.
    bool LoadTable(WORD id);
    // Refills the pool from a style table document: root "style", children
    // "class" with a "name". A document that does not parse leaves only the
    // default class and reports false; another root leaves only the default
    // class and reports true.
    bool LoadTableText(const char* document);

    // The class of that name, else the default class (made if missing). The
    // reference stays valid until the table is loaded again.
    VxStyle& GetStyle(const std::string& name);

private:
    std::unordered_map<std::string, VxStyle> m_styles;
};
