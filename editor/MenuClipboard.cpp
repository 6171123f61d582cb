/*
 * Carries a menu through the system clipboard as bytes under one private format. Writing hands the
 * clipboard an object that owns the bytes and copies them out on request; reading checks for the
 * format before LoadClipboardItems parses the data.
 */
#include "editor/MenuClipboard.h"

#include "platform/WideString.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString g_cfMenuData = QStringLiteral("application/x-qt-windows-mime;value=\"KCV_MENU_DATA\"");

namespace {

// Keeps the bytes as they were stored and hands out a copy only when a reader asks, so that copying
// a large menu does not pass over all its bytes a second time.
class CMenuMimeData : public QMimeData {
public:
    explicit CMenuMimeData(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    QStringList formats() const override { return {g_cfMenuData}; }
    bool hasFormat(const QString& strMimeType) const override { return strMimeType == g_cfMenuData; }

protected:
    QVariant retrieveData(const QString& strMimeType, QMetaType /*type*/) const override
    {
        // Other formats get an empty variant, in step with formats() and hasFormat().
        if (strMimeType != g_cfMenuData)
            return {};
        return QByteArray(reinterpret_cast<const char*>(m_Bytes.data()), static_cast<qsizetype>(m_Bytes.size()));
    }

private:
    std::vector<uint8_t> m_Bytes;
};

}  // namespace

void WriteToClipboard(std::vector<uint8_t> bytes)
{
    // The clipboard takes ownership of the object, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(new CMenuMimeData(std::move(bytes)));
}

bool ReadFromClipboard(std::vector<CMenuBarItem>& items)
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (!pData || !pData->hasFormat(g_cfMenuData))
        return false;
    const QByteArray bytes = pData->data(g_cfMenuData);
    // The span only views the array, which must therefore live until the parse is done. A
    // CArchiveException passes through to the caller.
    LoadClipboardItems(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                 static_cast<size_t>(bytes.size())),
                       items);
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
