#pragma once

// Makes the system folder the only place where libraries loaded by name are
// looked for, for the rest of the process (SetDefaultDllDirectories with
// LOAD_LIBRARY_SEARCH_SYSTEM32): not the program's folder, the current
// directory or PATH. Libraries that name a full path, such as the suite's
// runtime, are unaffected. False, with the last error, where the system lacks
// the function (Windows 7 without its update KB2533623); libraries loaded at
// run time are then named by their full path in the system folder
// (platform/SystemLibrarySource.h).
bool RestrictLibrarySearchToSystemFolder();
