#pragma once

#include <windows.h>

#include <string>

class TiXmlElement;

// The root of everything built from an XML element (styles, skins, elements):
// the element's attributes are applied one by one through SetAttribute.
class CVxObject
{
public:
    virtual ~CVxObject() = default;

    // True when 'name' is the object's kind name, the XML tag that makes it.
    virtual bool IsClass(const char* name) const;
    virtual const char* GetObjectClass() const = 0;

    // Applies every attribute of 'element' in document order; the result of
    // each is not looked at.
    virtual bool Load(const TiXmlElement& element);

    // S_OK or S_FALSE for a known attribute, E_FAIL for an unknown attribute
    // or keyword value (the object is then unchanged). 'loading' is false when
    // the attribute is set at run time. A derived class first offers the
    // attribute to its base and returns the base's result unless it failed.
    virtual HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading);
};
