#include "skin/core/VxXmlDocument.h"

#include <tinyxml.h>

#include <cstring>

namespace {

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The position just after 'terminator', or the end of the text.
const char* SkipPast(const char* text, const char* terminator)
{
    const char* found = std::strstr(text, terminator);
    return found != nullptr ? found + std::strlen(terminator) : text + std::strlen(text);
}

// TinyXML takes "<" followed by a letter, '_' or any byte above 126 for an element.
bool StartsElementName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Scans an element's start tag from just after '<' to just after its '>';
// reports whether it ends with "/>".
const char* SkipStartTag(const char* text, bool* empty)
{
    *empty = false;
    char previous = '\0';
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"' || *p == '\'') {
            const char* close = std::strchr(p + 1, *p);
            if (close == nullptr)
                break;
            p = close;
            previous = *p;
            continue;
        }
        if (*p == '>') {
            *empty = previous == '/';
            return p + 1;
        }
        previous = *p;
    }
    return text + std::strlen(text);
}

} // namespace

size_t XmlNestingDepth(const char* text, size_t limit)
{
    size_t depth = 0;
    size_t deepest = 0;
    const char* p = text;
    while (deepest <= limit) {
        p = std::strchr(p, '<');
        if (p == nullptr)
            break;
        if (StartsWith(p, "<!--")) {
            p = SkipPast(p + 4, "-->");
        } else if (StartsWith(p, "<![CDATA[")) {
            p = SkipPast(p + 9, "]]>");
        } else if (p[1] == '/') {
            if (depth > 0)
                --depth;
            p = SkipPast(p + 2, ">");
        } else if (StartsElementName(p[1])) {
            bool empty = false;
            p = SkipStartTag(p + 1, &empty);
            if (!empty && ++depth > deepest)
                deepest = depth;
        } else {
            p = SkipPast(p + 1, ">"); // declarations, "<!" and other unknown nodes
        }
    }
    return deepest;
}

std::string TinyXmlInput(const char* text)
{
    std::string input(text);
    input.append(3, '\0'); // and the string's own terminator
    return input;
}

bool ParseVxXml(TiXmlDocument& document, const char* text)
{
    if (XmlNestingDepth(text, kMaxXmlNesting) > kMaxXmlNesting)
        return false;
    document.Parse(TinyXmlInput(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}
