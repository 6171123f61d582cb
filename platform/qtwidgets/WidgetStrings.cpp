/*
 * Converts between the two UTF-16 string types and strips mnemonic markers from captions.
 */
#include "platform/qtwidgets/WidgetStrings.h"

QString ToQString(std::u16string_view strText)
{
    return QString(reinterpret_cast<const QChar*>(strText.data()), static_cast<qsizetype>(strText.size()));
}

std::u16string ToWide(const QString& strText)
{
    return strText.toStdU16String();
}

QString StripMnemonic(const QString& strCaption)
{
    QString strPlain;
    strPlain.reserve(strCaption.size());
    for (qsizetype i = 0; i < strCaption.size(); ++i) {
        // Skipping the marker copies the next character unexamined, so the second of "&&"
        // survives; a trailing '&' marks nothing and stays.
        if (strCaption[i] == u'&' && i + 1 < strCaption.size())
            ++i;
        strPlain += strCaption[i];
    }
    return strPlain;
}
