/*
 * Keeps the style classes of the program's style table by name. LoadTableText empties the pool,
 * adds the default class under the empty name, then loads each named "class" child into its entry;
 * GetStyle falls back to the default class for unknown names.
 */
#include "skin/core/VxStylePool.h"

#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>

VxStylePool& VxStylePool::Instance()
{
    static VxStylePool pool;
    return pool;
}

bool VxStylePool::LoadTable(WORD id)
{
    std::string document;
    if (!VxResourceLoader::LoadDocument(id, document))
        return false;
    return LoadTableText(document.c_str());
}

bool VxStylePool::LoadTableText(const char* document)
{
    m_styles.clear();
    // The default class goes in before parsing, so even a document that fails to parse leaves it
    // in place.
    m_styles.emplace(std::string(), VxStyle());

    TiXmlDocument xml;
    if (!ParseVxXml(xml, document))
        return false;
    const TiXmlElement* root = xml.RootElement();
    if (root == nullptr || root->ValueStr() != "style")
        return true;

    for (const TiXmlElement* entry = root->FirstChildElement("class"); entry != nullptr;
         entry = entry->NextSiblingElement("class")) {
        const char* name = entry->Attribute("name");
        // A class name used twice is loaded into the same entry, so the second set of attributes
        // is applied on top of the first.
        if (name != nullptr)
            m_styles[name].Load(*entry);
    }
    return true;
}

VxStyle& VxStylePool::GetStyle(const std::string& name)
{
    const auto found = m_styles.find(name);
    if (found != m_styles.end())
        return found->second;
    // Before any table has been loaded the default class does not yet exist; operator[] creates it
    // then.
    return m_styles[std::string()];
}
