#pragma once
// Help on either page of the sheet: the manual next to the module, opened by the desktop's handler
// for PDF files. What the handler makes of it is not reported, as on the platform.

#include <string_view>

void OpenManual(std::u16string_view strModulePath);
