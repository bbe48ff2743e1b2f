#pragma once

#include "skin/core/VxStringTable.h"

#include <windows.h>

// The program's string table, which layouts draw "%str<number>%" texts from,
// filled from the string table documents among its resources.
class VxString : public VxStringTable
{
public:
    // The process-wide table, made on first use.
    static VxString& Instance();

    // Loads the string table document stored as resource 'id'.
    bool LoadTable(WORD id);
};
