#pragma once

#include "skin/core/VxWindow.h"

#include <memory>

// Makes a new, default-constructed element of one element class.
typedef std::unique_ptr<CVxWindow> (*VxElementMaker)();

// Makes a new, empty element for a layout tag (compared case-sensitively);
// none for a tag that names no element class, or whose class has not been
// given to the factory.
std::unique_ptr<CVxWindow> CreateElement(const char* tag);

// Gives the factory the maker of one of the layout tags ("text", "button",
// ...): the engine's core knows the tags and the order in which they are
// tried, the controls bring their classes at start-up. A null maker takes the
// class away again. False, and nothing changed, for a tag that is not a layout
// tag; otherwise the maker in place so far is stored in 'previous' if given.
bool SetElementMaker(const char* tag, VxElementMaker maker, VxElementMaker* previous = nullptr);

// A maker for SetElementMaker.
template <typename Element> std::unique_ptr<CVxWindow> MakeElement()
{
    return std::make_unique<Element>();
}
