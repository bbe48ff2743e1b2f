#include "skin/core/VxElementFactory.h"

#include "skin/core/VxDialog.h"

#include <cstring>

namespace {

struct ElementTag
{
    const char* tag;
    // Null while no element class has been given for the tag.
    VxElementMaker make;
};

// The tags in the order they are tried. The containers are the core's own;
// the controls fill their slots at start-up.
ElementTag g_elementTags[] = {
    {"dlg", &MakeElement<CVxDialog>},
    {"text", nullptr},
    {"button", nullptr},
    {"img", nullptr},
    {"progress", nullptr},
    {"imgbtn", nullptr},
    {"realwnd", nullptr},
    {"hr", nullptr},
    {"check", nullptr},
    {"icon", nullptr},
    {"tabctrl", nullptr},
    {"radio", nullptr},
    {"richtext", nullptr},
    {"link", nullptr},
    {"memimage", nullptr},
};

ElementTag* FindTag(const char* tag)
{
    if (tag == nullptr)
        return nullptr;
    for (ElementTag& entry : g_elementTags)
        if (std::strcmp(entry.tag, tag) == 0)
            return &entry;
    return nullptr;
}

} // namespace

std::unique_ptr<CVxWindow> CreateElement(const char* tag)
{
    const ElementTag* entry = FindTag(tag);
    return entry != nullptr && entry->make != nullptr ? entry->make() : nullptr;
}

bool SetElementMaker(const char* tag, VxElementMaker maker, VxElementMaker* previous)
{
    ElementTag* entry = FindTag(tag);
    if (entry == nullptr)
        return false;
    if (previous != nullptr)
        *previous = entry->make;
    entry->make = maker;
    return true;
}
