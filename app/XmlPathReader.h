#pragma once

#include <tinyxml.h>

// A parsed XML document and one selected element in it, chosen by a path of
// element names.
class CXmlPathReader
{
public:
    CXmlPathReader() = default;
    CXmlPathReader(const CXmlPathReader&) = delete;
    CXmlPathReader& operator=(const CXmlPathReader&) = delete;

    // True when the text is a well-formed document.
    bool Parse(const char* text);

    // Selects an element by the names on its way down from the root element,
    // separated by backslashes or slashes ("ZPopRet\\BootSet"); the first name
    // is the root element's. A trailing separator is ignored; an empty name
    // (a leading or doubled separator) fails. An empty path selects the root.
    // On failure no element is selected.
    bool SelectPath(const char* path);

    // Reads a decimal integer attribute of the selected element; the value is
    // left alone when there is no selection or no such integer attribute.
    bool GetIntAttribute(const char* name, int& value) const;

private:
    TiXmlDocument m_document;
    const TiXmlElement* m_current = nullptr;
};
