#include "editor/HelpManual.h"

#include "editor/logic/ManualPath.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QUrl>

void OpenHelpManual(std::u16string_view strModulePath)
{
    const std::u16string strManual = ManualPathOf(strModulePath);
    if (!OpenDesktopUrl(QUrl::fromLocalFile(ToQString(strManual))))
        AfxMessageBox(u"No program on this computer could show the manual. It is the PDF file " + strManual + u".",
                      MB_OK | MB_ICONINFORMATION);
}
