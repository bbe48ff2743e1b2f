#pragma once

// Loads the skin table, then the style table (styles name skins), then the
// string table. A table whose resource is missing or broken stays empty.
void LoadSkinTables();
