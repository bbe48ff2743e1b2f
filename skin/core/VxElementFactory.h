#pragma once

#include "skin/core/VxWindow.h"

#include <memory>

// Makes a new, empty element for a layout tag (compared case-sensitively);
// none for a tag that names no element class.
std::unique_ptr<CVxWindow> CreateElement(const char* tag);
