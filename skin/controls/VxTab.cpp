/*
 * Names a tab page "tab" and adds a "title" attribute, kept as wide text, to the attributes its
 * dialog base accepts.
 */
#include "skin/controls/VxTab.h"

#include "skin/core/Utf8Text.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "tab";

} // namespace

const char* CVxTab::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxTab::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // A name the dialog accepts is never checked against "title".
    const HRESULT inherited = CVxDialog::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "title") {
        m_title = WideFromUtf8(value.c_str());
        return S_FALSE;
    }
    return E_FAIL;
}
