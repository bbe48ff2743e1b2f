#include "skin/controls/VxStatic.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "text";

} // namespace

bool CVxStatic::IsClass(const char* name) const
{
    return name != nullptr && std::strcmp(name, kKindName) == 0;
}

const char* CVxStatic::GetObjectClass() const
{
    return kKindName;
}
