#pragma once
// The properties sheet "Vantra Menu" on Qt Widgets: the menu items page ("General") and the style
// page ("Style"), OK, Cancel and Help, no Apply. It works on the work's copies and gives them back
// edited only when closed with OK; on any other ending they are left as they came in.

#include "editor/logic/PropertiesWork.h"

// Runs the sheet modally. Makes the application object the widgets need when the host has none.
ESheetResult RunPropertiesSheet(CPropertiesWork& work);
