#pragma once

#include <string>

// A document whose root holds 'depth' nested <a> elements around 'inner'.
inline std::string Nested(const std::string& root, size_t depth, const std::string& inner)
{
    std::string text = "<" + root + ">";
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += inner;
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</" + root + ">";
}
