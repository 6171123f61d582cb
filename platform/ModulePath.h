#pragma once
// Where the code that calls this was loaded from: the module's own file when the module calls it,
// the program's when a program linking the platform statically does. The module's manual and
// other files that travel with it are found next to it.

#include <string>

// The absolute path of the file; empty when the system cannot tell.
std::u16string GetModuleFilePath();
