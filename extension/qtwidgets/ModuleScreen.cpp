// The module measures text on the screen through the Qt backend. Only the module itself links it:
// the extension's code asks the platform for a screen context and never names a backend.
#include "platform/ScreenContext.h"
#include "platform/qt/QtScreenContext.h"

namespace {

const bool g_bScreenContextFactorySet = (SetScreenContextFactory(&CreateQtScreenContext), true);

}  // namespace
