#pragma once
// GoogleTest prints Qt's strings as text.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& strText, std::ostream* pStream)
{
    *pStream << '"' << strText.toStdString() << '"';
}
