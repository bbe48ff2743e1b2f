#include "skin/core/VxString.h"

#include "skin/core/Utf8Text.h"
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxValueParsers.h"
#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>

VxString& VxString::Instance()
{
    static VxString table;
    return table;
}

bool VxString::LoadTable(WORD id)
{
    std::string document;
    if (!VxResourceLoader::LoadDocument(id, document))
        return false;
    return LoadTableText(document.c_str());
}

bool VxString::LoadTableText(const char* document)
{
    TiXmlDocument xml;
    if (!ParseVxXml(xml, document))
        return false;
    const TiXmlElement* root = xml.RootElement();
    if (root == nullptr || root->ValueStr() != "string")
        return false;

    for (const TiXmlElement* entry = root->FirstChildElement("s"); entry != nullptr;
         entry = entry->NextSiblingElement("s")) {
        const char* id = entry->Attribute("id");
        if (id == nullptr)
            continue;
        const char* text = entry->GetText();
        m_strings[static_cast<UINT32>(ParseDecimal(id))] =
            text != nullptr ? WideFromUtf8(text) : std::wstring();
    }
    return true;
}

LPCWSTR VxString::Get(UINT32 number) const
{
    const auto found = m_strings.find(number);
    return found != m_strings.end() ? found->second.c_str() : nullptr;
}
