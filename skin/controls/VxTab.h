#pragma once

#include "skin/core/VxDialog.h"

#include <string>

// One page of a tab control ("tab" inside "tabctrl"): a dialog container
// with the title that its header shows.
class CVxTab : public CVxDialog
{
public:
    const char* GetObjectClass() const override;
    // The dialog's attributes, then "title" (UTF-8).
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;

    const std::wstring& GetTitle() const { return m_title; }

private:
    std::wstring m_title;
};
