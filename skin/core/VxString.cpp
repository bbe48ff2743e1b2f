/*
 * Holds the program's single string table and loads its documents from resources; a resource that
 * cannot be read returns false and leaves the table as it was.
 */
#include "skin/core/VxString.h"

#include "skin/core/VxResourceLoader.h"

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
