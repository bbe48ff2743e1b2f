#pragma once

// What an element is to keyboard and screen-reader users. None marks
// containers and anything else that is no object of its own to them.
enum class VxElementRole {
    None,
    StaticText,
    PushButton,
    Link,
    CheckBox,
    RadioButton,
    PageTab,
    Graphic,
    ProgressBar,
};

// Whether elements of the role do something when clicked: only those can
// take the keyboard focus and have a default action.
inline bool VxRoleActsOnClick(VxElementRole role)
{
    switch (role) {
    case VxElementRole::PushButton:
    case VxElementRole::Link:
    case VxElementRole::CheckBox:
    case VxElementRole::RadioButton:
    case VxElementRole::PageTab:
        return true;
    default:
        return false;
    }
}
