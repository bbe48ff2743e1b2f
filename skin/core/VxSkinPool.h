#pragma once

#include "skin/core/VxSkinBase.h"

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>

// The skins of the skin table by name (case-sensitive); the pool owns them.
class VxSkinPool
{
public:
    // The process-wide pool, made on first use.
    static VxSkinPool& Instance();

    // Loads the skin table stored as resource 'id'. When the resource cannot
    // be read the pool is left as it was.
    bool LoadTable(WORD id);
    // Refills the pool from a skin table document: root "skins", one child per
    // skin whose tag is the kind and whose "name" names it. Unknown kinds and
    // children without a name are skipped; a later skin of a name replaces an
    // earlier one. A document that does not parse leaves the pool empty and
    // reports false; another root leaves it empty and reports true.
    bool LoadTableText(const char* document);

    // The skin of that name, owned by the pool; null when there is none.
    CVxSkinBase* Get(const std::string& name) const;

    // A new skin of the kind named by an XML tag; null for an unknown kind.
    static std::unique_ptr<CVxSkinBase> CreateSkin(const std::string& kind);

private:
    std::unordered_map<std::string, std::unique_ptr<CVxSkinBase>> m_skins;
};
