/*
 * Names the label element "text" and gives it the static-text accessible role.
 */
#include "skin/controls/VxStatic.h"

namespace {

constexpr char kKindName[] = "text";

} // namespace

const char* CVxStatic::GetObjectClass() const
{
    return kKindName;
}

VxElementRole CVxStatic::GetRole() const
{
    return VxElementRole::StaticText;
}
