#include "controls/FontCombobox.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

std::u16string Utf16Of(const QString& str)
{
    return std::u16string(reinterpret_cast<const char16_t*>(str.utf16()), static_cast<size_t>(str.size()));
}

// A family that resolves to a font of another name (such as "Sans Serif") is an alias; the name a
// family carries may end in its foundry, "Name [Foundry]".
bool IsAlias(const QString& strFamily)
{
    const QString strName = strFamily.section(QStringLiteral(" ["), 0, 0);
    return QFontInfo(QFont(strFamily)).family().compare(strName, Qt::CaseInsensitive) != 0;
}

}  // namespace

std::vector<CFontFace> InstalledFontFaces()
{
    std::vector<CFontFace> faces;
    for (const QString& strFamily : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(strFamily) || IsAlias(strFamily))
            continue;
        faces.push_back(CFontFace{Utf16Of(strFamily), QFontDatabase::isSmoothlyScalable(strFamily),
                                  QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::Symbol)});
    }
    return faces;
}

CFontCombobox::CFontCombobox(QWidget* pParent) : QComboBox(pParent)
{
    for (const std::u16string& strName : FontListOf(InstalledFontFaces()))
        addItem(QString::fromUtf16(strName.data(), static_cast<qsizetype>(strName.size())));
}
