/*
 * Opens the manual that belongs to the module as a local file.
 */
#include "ManualHelp.h"

#include "ManualPath.h"
#include "NativeDialogs.h"
#include "WidgetStrings.h"

void OpenManual(std::u16string_view strModulePath)
{
    OpenDesktopUrl(QUrl::fromLocalFile(ToQString(ManualPathOfModule(strModulePath))));
}
