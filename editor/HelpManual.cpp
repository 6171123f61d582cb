/*
 * Picks the manual file to show, first the web page of the asking section and else the PDF, and
 * hands it to the desktop.
 */
#include "editor/HelpManual.h"

#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QFileInfo>
#include <QUrl>

void OpenHelpManual(std::u16string_view strModulePath, EManualSection nSection)
{
    const std::u16string strSection = ManualSectionPathOf(strModulePath, nSection);
    // A missing page, or a folder of that name, leads to the PDF.
    const bool bWebManual = QFileInfo(ToQString(strSection)).isFile();
    const std::u16string strManual = bWebManual ? strSection : ManualPathOf(strModulePath);
    if (!OpenDesktopUrl(QUrl::fromLocalFile(ToQString(strManual))))
        AfxMessageBox(u"No program on this computer could show the manual. It is the " +
                          std::u16string(bWebManual ? u"web page " : u"PDF file ") + strManual + u".",
                      MB_OK | MB_ICONINFORMATION);
}
