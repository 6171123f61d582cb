// The module runs its properties sheet on Qt Widgets. Only the module itself links the editor:
// the object knows the sheet through the editor seam alone.
#include "editor/PropertiesSheet.h"
#include "extension/EditorSeam.h"

namespace {

const bool g_bPropertiesSheetSet = (SetPropertiesSheet(&RunPropertiesSheet), true);

}  // namespace
