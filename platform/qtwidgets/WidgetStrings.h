#pragma once
// The module's texts are UTF-16 strings; Qt's are too, so these conversions copy and never re-encode.

#include <QString>

#include <string>
#include <string_view>

QString ToQString(std::u16string_view strText);
std::u16string ToWide(const QString& strText);

// The caption without its mnemonic markers: "&Add..." gives "Add...", "&&" gives "&".
QString StripMnemonic(const QString& strCaption);
