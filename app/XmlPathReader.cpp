#include "app/XmlPathReader.h"

#include "skin/core/VxXmlDocument.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The parser recurses once per nesting level, on the caller's stack, and so
// does the tree's destruction. Nesting can never be deeper than the number of
// tags, so a document with more tags than this is refused before parsing: far
// more than any answer this program reads, far less than what the stack holds.
const size_t kMaxTags = 1024;

bool HasTooManyTags(const char* text)
{
    size_t tags = 0;
    for (const char* p = std::strchr(text, '<'); p != nullptr; p = std::strchr(p + 1, '<')) {
        if (++tags > kMaxTags)
            return true;
    }
    return false;
}

// Splits a path at backslashes and slashes. False when a name is empty, that
// is for a leading or a doubled separator; a trailing separator ends the path.
bool SplitPath(const char* path, std::vector<std::string>& names)
{
    const char* start = path;
    while (*start != '\0') {
        const size_t length = std::strcspn(start, "\\/");
        if (length == 0)
            return false;
        names.emplace_back(start, length);
        start += length;
        if (*start != '\0')
            ++start;
    }
    return true;
}

const TiXmlElement* FindSibling(const TiXmlElement* element, const std::string& name)
{
    for (; element != nullptr; element = element->NextSiblingElement()) {
        if (name == element->Value())
            return element;
    }
    return nullptr;
}

} // namespace

bool CXmlPathReader::Parse(const char* text)
{
    m_document.Clear();
    m_current = nullptr;
    if (HasTooManyTags(text))
        return false;
    m_document.Parse(TinyXmlInput(text).c_str());
    if (!m_document.Error())
        return true;
    m_document.Clear(); // nothing of a broken document can be selected
    return false;
}

bool CXmlPathReader::SelectPath(const char* path)
{
    m_current = nullptr;
    std::vector<std::string> names;
    if (!SplitPath(path, names))
        return false;

    const TiXmlElement* element = m_document.FirstChildElement();
    const TiXmlElement* match = element;
    for (size_t i = 0; i < names.size(); ++i) {
        match = FindSibling(element, names[i]);
        if (match == nullptr)
            return false;
        element = match->FirstChildElement();
    }
    m_current = match;
    return m_current != nullptr;
}

bool CXmlPathReader::GetIntAttribute(const char* name, int& value) const
{
    if (m_current == nullptr)
        return false;
    int read = 0;
    if (m_current->QueryIntAttribute(name, &read) != TIXML_SUCCESS)
        return false;
    value = read;
    return true;
}
