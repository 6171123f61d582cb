#include "editor/WindowSizeStore.h"

#include "platform/HostApplication.h"
#include "platform/qtwidgets/WidgetStrings.h"

namespace {

constexpr std::u16string_view g_strSection = u"Settings";

}  // namespace

void RestoreWindowSize(QWidget& window, std::u16string_view strEntry)
{
    const QStringList parts = ToQString(GetProfileString(g_strSection, strEntry)).split(u',');
    if (parts.size() != 2)
        return;
    bool bWidth = false;
    bool bHeight = false;
    const QSize szStored(parts[0].trimmed().toInt(&bWidth), parts[1].trimmed().toInt(&bHeight));
    if (!bWidth || !bHeight || szStored.width() > QWIDGETSIZE_MAX || szStored.height() > QWIDGETSIZE_MAX)
        return;
    window.resize(szStored.expandedTo(window.minimumSize()));
}

void KeepWindowSize(const QWidget& window, std::u16string_view strEntry)
{
    const QSize szNormal = window.isMaximized() ? window.normalGeometry().size() : window.size();
    if (szNormal.isEmpty())
        return;
    const std::u16string strSize = ToWide(QStringLiteral("%1,%2").arg(szNormal.width()).arg(szNormal.height()));
    // The store is written safely, to the disk before the call returns; that is not worth a wait
    // after the window has closed when the size has not changed.
    if (GetProfileString(g_strSection, strEntry) != strSize)
        WriteProfileString(g_strSection, strEntry, strSize);
}
