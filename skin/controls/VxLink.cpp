#include "skin/controls/VxLink.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "link";

} // namespace

bool CVxLink::IsClass(const char* name) const
{
    return name != nullptr && std::strcmp(name, kKindName) == 0;
}

const char* CVxLink::GetObjectClass() const
{
    return kKindName;
}
