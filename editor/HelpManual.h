#pragma once
// Help in the sheet's pages and in the editor's dialogs: the manual beside the module, opened with
// the desktop's handler once per call, at the section of the window that asks. That is the web
// manual's page of the section; where the module has only the PDF beside it, the PDF. When the
// desktop has no program that opens it, a message says so and names the file.

#include "editor/logic/ManualPath.h"

#include <string_view>

void OpenHelpManual(std::u16string_view strModulePath, EManualSection nSection);
