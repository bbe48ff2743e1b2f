#include "skin/controls/VxButton.h"

#include "skin/core/VxSkinButton.h"

#include <cstring>

bool CVxButton::IsClass(const char* name) const
{
    return name != nullptr && std::strcmp(name, kVxButtonKind) == 0;
}

const char* CVxButton::GetObjectClass() const
{
    return kVxButtonKind;
}

bool CVxButton::NeedRedrawWhenStateChange()
{
    return true;
}
