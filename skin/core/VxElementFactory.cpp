#include "skin/core/VxElementFactory.h"

#include "skin/core/VxDialog.h"

#include <cstring>

namespace {

template <typename Element> std::unique_ptr<CVxWindow> Make()
{
    return std::make_unique<Element>();
}

struct ElementTag
{
    const char* tag;
    // Null while the element class of the tag is not part of the engine.
    std::unique_ptr<CVxWindow> (*make)();
};

// The tags in the order they are tried.
const ElementTag kElementTags[] = {
    {"dlg", &Make<CVxDialog>}, {"text", nullptr},   {"button", nullptr},   {"img", nullptr},
    {"progress", nullptr},     {"imgbtn", nullptr}, {"realwnd", nullptr},  {"hr", nullptr},
    {"check", nullptr},        {"icon", nullptr},   {"tabctrl", nullptr},  {"radio", nullptr},
    {"richtext", nullptr},     {"link", nullptr},   {"memimage", nullptr},
};

} // namespace

std::unique_ptr<CVxWindow> CreateElement(const char* tag)
{
    if (tag == nullptr)
        return nullptr;
    for (const ElementTag& entry : kElementTags)
        if (std::strcmp(entry.tag, tag) == 0)
            return entry.make != nullptr ? entry.make() : nullptr;
    return nullptr;
}
