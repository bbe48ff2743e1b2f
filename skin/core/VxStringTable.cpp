/*
 * Fills a map from string number to wide text by reading the "s" children of a "string" document,
 * converting each text from UTF-8; Get looks a number up in that map.
 */
#include "skin/core/VxStringTable.h"

#include "skin/core/Utf8Text.h"
#include "skin/core/VxValueParsers.h"
#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>

bool VxStringTable::LoadTableText(const char* document)
{
    TiXmlDocument xml;
    if (!ParseVxXml(xml, document))
        return false;
    const TiXmlElement* root = xml.RootElement();
    // Unlike the skin and style pools, a wrong root reports false; the table is never cleared in
    // either case.
    if (root == nullptr || root->ValueStr() != "string")
        return false;

    // Children with any other tag are ignored.
    for (const TiXmlElement* entry = root->FirstChildElement("s"); entry != nullptr;
         entry = entry->NextSiblingElement("s")) {
        const char* id = entry->Attribute("id");
        if (id == nullptr)
            continue;
        const char* text = entry->GetText();
        // The id is parsed as a decimal and cast to an unsigned number; an empty element stores an
        // empty text, so Get returns "" for it rather than null.
        m_strings[static_cast<std::uint32_t>(ParseDecimal(id))] =
            text != nullptr ? WideFromUtf8(text) : std::wstring();
    }
    return true;
}

const wchar_t* VxStringTable::Get(std::uint32_t number) const
{
    const auto found = m_strings.find(number);
    return found != m_strings.end() ? found->second.c_str() : nullptr;
}
