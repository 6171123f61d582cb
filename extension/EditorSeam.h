#pragma once
// The seam between the menu object and its properties sheet. The sheet is Qt Widgets code, while
// vantra_extension, which the tests, fuzzers and benchmarks link, stays free of Qt Widgets; so the
// object knows the sheet only as a function of this type, and the module target registers the Qt
// sheet when it is loaded, the way extension/qtwidgets/ModuleScreen.cpp chooses the screen context.
// A file of vantramenu's own sources (extension/qtwidgets/ModuleEditor.cpp) does it in one line:
//
//     const bool g_bPropertiesSheetSet = (SetPropertiesSheet(&RunPropertiesSheet), true);
//
// Properties hands the sheet a CPropertiesWork (editor/logic/PropertiesWork.h) made from the object
// and runs it modally. Only when the sheet answers ok does the object take the two working copies
// back, by moving them through the members that keep its link numbering true, and store the font
// size under the current breakpoint. On cancel, and while no sheet is registered, the object stays
// exactly as it was. Nothing of the work outlives the call.

#include "editor/logic/PropertiesWork.h"

// Runs the sheet modally over the work, editing its copies; returns how the sheet was closed.
using PFN_RunPropertiesSheet = ESheetResult (*)(CPropertiesWork& work);

// The sheet that Properties runs; null, the state of a module without one, makes Properties do nothing.
void SetPropertiesSheet(PFN_RunPropertiesSheet pfnRun);
PFN_RunPropertiesSheet GetPropertiesSheet();
