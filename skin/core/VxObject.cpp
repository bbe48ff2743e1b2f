/*
 * Base behaviour shared by objects built from XML: kind-name comparison, attribute loading, and
 * refusal of unknown attributes.
 */
#include "skin/core/VxObject.h"

#include <tinyxml.h>

#include <cstring>

bool CVxObject::IsClass(const char* name) const
{
    const char* own = GetObjectClass();
    // A null name, or an object with no kind name, never matches.
    return name != nullptr && own != nullptr && std::strcmp(name, own) == 0;
}

bool CVxObject::Load(const TiXmlElement& element)
{
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
        SetAttribute(attribute->NameTStr(), attribute->ValueStr(), true);
    return true;
}

HRESULT CVxObject::SetAttribute(const std::string& /*name*/, const std::string& /*value*/,
                                bool /*loading*/)
{
    // At the root every attribute is unknown.
    return E_FAIL;
}
