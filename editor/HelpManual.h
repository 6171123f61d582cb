#pragma once
// Help on either page of the properties sheet: the manual, a PDF named like the module and lying
// next to it, opened with the desktop's handler. A missing manual is not reported.

#include <string_view>

void OpenHelpManual(std::u16string_view strModulePath);
