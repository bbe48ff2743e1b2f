/*
 * Names the button's kind and push-button role, and has it repainted on every state change.
 */
#include "skin/controls/VxButton.h"

#include "skin/core/VxSkinButton.h"

const char* CVxButton::GetObjectClass() const
{
    return kVxButtonKind;
}

bool CVxButton::NeedRedrawWhenStateChange()
{
    return true;
}

VxElementRole CVxButton::GetRole() const
{
    return VxElementRole::PushButton;
}
