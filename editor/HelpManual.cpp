#include "HelpManual.h"

#include "ManualPath.h"
#include "NativeDialogs.h"
#include "WidgetStrings.h"

#include <QUrl>

void OpenHelpManual(std::u16string_view strModulePath)
{
    OpenDesktopUrl(QUrl::fromLocalFile(ToQString(ManualPathOf(strModulePath))));
}
