/*
 * Implements the "link" element, which adds only its kind name and link role.
 */
#include "skin/controls/VxLink.h"

namespace {

constexpr char kKindName[] = "link";

} // namespace

const char* CVxLink::GetObjectClass() const
{
    return kKindName;
}

VxElementRole CVxLink::GetRole() const
{
    return VxElementRole::Link;
}
