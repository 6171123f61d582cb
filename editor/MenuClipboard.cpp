#include "MenuClipboard.h"

#include "WideString.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString g_cfMenuData = QStringLiteral("application/x-qt-windows-mime;value=\"KCV_MENU_DATA\"");

void WriteToClipboard(const std::vector<CMenuBarItem>& items)
{
    WriteToClipboard(StoreClipboardItems(items));
}

void WriteToClipboard(const std::vector<uint8_t>& bytes)
{
    auto* pData = new QMimeData;
    pData->setData(g_cfMenuData, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(pData);
}

bool ReadFromClipboard(std::vector<CMenuBarItem>& items)
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (!pData || !pData->hasFormat(g_cfMenuData))
        return false;
    const QByteArray bytes = pData->data(g_cfMenuData);
    LoadClipboardItems(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())), items);
    return !items.empty();
}

bool ClipboardHasMenu()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData && pData->hasFormat(g_cfMenuData);
}

std::u16string ClipboardReadFailureMessage(const CArchiveException& error)
{
    return u"The menu on the clipboard cannot be read: " + Utf8ToUtf16(error.what()) + u".";
}
