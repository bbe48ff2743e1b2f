#pragma once

#include "skin/core/VxWindow.h"

// "text": a label, its background and one text, drawn entirely by the element
// base from the element's colours, font and style class.
class CVxStatic : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
};
