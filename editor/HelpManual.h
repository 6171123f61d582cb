#pragma once
// Help on either page of the properties sheet: the manual, a PDF named like the module and lying
// next to it, opened with the desktop's handler, once per call. When the desktop has no program
// that opens it, a message says so and names the file.

#include <string_view>

void OpenHelpManual(std::u16string_view strModulePath);
