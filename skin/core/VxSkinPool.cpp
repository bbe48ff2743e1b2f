/*
 * Keeps the named skins of the program's skin table. LoadTable reads a table resource and hands
 * its text to LoadTableText, which empties the pool, creates one skin per child element from the
 * kind named by its tag, loads its attributes and stores it by name. Get hands out pointers the
 * pool still owns, so they become invalid when the table is loaded again.
 */
#include "skin/core/VxSkinPool.h"

#include "skin/core/VxImageSkin.h"
#include "skin/core/VxPngSkin.h"
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxSkinButton.h"
#include "skin/core/VxSkinGradation.h"
#include "skin/core/VxSkinImgFrame.h"
#include "skin/core/VxSkinImgHorzExtend.h"
#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>

namespace {

template <typename Skin> std::unique_ptr<CVxSkinBase> Make()
{
    return std::make_unique<Skin>();
}

// The kinds, in the order in which a tag is matched against them.
struct SkinKind
{
    const char* tag;
    std::unique_ptr<CVxSkinBase> (*make)();
};

// Tags are compared exactly and case-sensitively; an element whose tag is not listed is skipped by
// the loader.
constexpr SkinKind kSkinKinds[] = {
    {"imglst", Make<CVxImageSkin>},        {"imgframe", Make<CVxSkinImgFrame>},
    {kVxButtonKind, Make<CVxSkinButton>},  {"imghorzex", Make<CVxSkinImgHorzExtend>},
    {"gradation", Make<CVxSkinGradation>}, {"png", Make<CVxPngSkin>},
};

} // namespace

VxSkinPool& VxSkinPool::Instance()
{
    static VxSkinPool pool;
    return pool;
}

std::unique_ptr<CVxSkinBase> VxSkinPool::CreateSkin(const std::string& kind)
{
    for (const auto& candidate : kSkinKinds) {
        if (kind == candidate.tag)
            return candidate.make();
    }
    return nullptr;
}

bool VxSkinPool::LoadTable(WORD id)
{
    std::string document;
    // A resource that cannot be read returns before the pool is cleared, so the old skins stay.
    if (!VxResourceLoader::LoadDocument(id, document))
        return false;
    return LoadTableText(document.c_str());
}

bool VxSkinPool::LoadTableText(const char* document)
{
    // Cleared before parsing, so a document that fails to parse leaves the pool empty.
    m_skins.clear();

    TiXmlDocument xml;
    if (!ParseVxXml(xml, document))
        return false;
    const TiXmlElement* root = xml.RootElement();
    // A document with another root element counts as loaded, but the pool stays empty.
    if (root == nullptr || root->ValueStr() != "skins")
        return true;

    for (const TiXmlElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* name = entry->Attribute("name");
        if (name == nullptr)
            continue;
        std::unique_ptr<CVxSkinBase> skin = CreateSkin(entry->ValueStr());
        if (!skin)
            continue;
        skin->Load(*entry);
        // A second skin with the same name replaces and destroys the first, so earlier pointers
        // from Get to that name become invalid.
        m_skins[name] = std::move(skin);
    }
    return true;
}

CVxSkinBase* VxSkinPool::Get(const std::string& name) const
{
    const auto found = m_skins.find(name);
    return found != m_skins.end() ? found->second.get() : nullptr;
}
