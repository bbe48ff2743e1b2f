/*
 * Parses the attributes of one style class into the public fields of VxStyle, after the base
 * object has had its chance at each name. Colours come from a name-to-member table, fonts are
 * looked up in the font pool by hexadecimal id, and text format and font ids are read as
 * hexadecimal numbers.
 */
#include "skin/core/VxStyle.h"

#include "skin/core/VxFontPool.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "style";

struct ColorAttribute
{
    const char* name;
    COLORREF VxStyle::*field;
};

// Pointers to members let the loop below set any of these colour fields through one line.
constexpr ColorAttribute kColorAttributes[] = {
    {"crbg", &VxStyle::crbg},
    {"crbghover", &VxStyle::crbghover},
    {"crtext", &VxStyle::crtext},
    {"crhover", &VxStyle::crhover},
    {"crdisabled", &VxStyle::crdisabled},
};

} // namespace

const char* VxStyle::GetObjectClass() const
{
    return kKindName;
}

HRESULT VxStyle::SetAttribute(const std::string& attribute, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxObject::SetAttribute(attribute, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    const char* text = value.c_str();
    if (attribute == "name") {
        name = value;
        return S_OK;
    }
    if (attribute == "skin") {
        skin = value;
        return S_OK;
    }
    if (attribute == "textmode") {
        textmode = ParseHex(text);
        return S_OK;
    }

    for (const auto& color : kColorAttributes) {
        if (attribute == color.name) {
            this->*color.field = ParseColor(text);
            // Colour and cursor attributes report S_FALSE instead of S_OK; both count as success
            // under SUCCEEDED.
            return S_FALSE;
        }
    }

    if (attribute == "font") {
        // The handle comes from the font pool, which keeps ownership; the style only stores it.
        font = VxFontPool::Instance().GetFont(ParseHex(text));
        return S_OK;
    }
    if (attribute == "hoverfont") {
        hoverfont = VxFontPool::Instance().GetFont(ParseHex(text));
        return S_OK;
    }
    if (attribute == "x-margin") {
        x_margin = ParseDecimal(text);
        return S_OK;
    }
    if (attribute == "y-margin") {
        y_margin = ParseDecimal(text);
        return S_OK;
    }
    if (attribute == "margin") {
        // "margin" sets both margins to the same value; a later "x-margin" or "y-margin" can still
        // change one of them.
        y_margin = ParseDecimal(text);
        x_margin = y_margin;
        return S_OK;
    }
    if (attribute == "spacing") {
        spacing = ParseDecimal(text);
        return S_OK;
    }
    if (attribute == "linespacing") {
        linespacing = ParseDecimal(text);
        return S_OK;
    }
    if (attribute == "cursor") {
        // IDC_HAND and IDC_ARROW are system cursor resource ids; any other keyword is refused and
        // the cursor is kept.
        if (value == "hand")
            cursor = IDC_HAND;
        else if (value == "arrow")
            cursor = IDC_ARROW;
        else
            return E_FAIL;
        return S_FALSE;
    }
    return E_FAIL;
}
