#pragma once

#include "skin/core/VxWindow.h"

// "link": a text that reacts to the mouse like a hyperlink. Its hover look
// comes from its style class; the host view opens its "href" when clicked.
class CVxLink : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
};
