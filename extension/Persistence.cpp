#include "CorvaneExtension.h"

namespace {

constexpr int32_t kSettingsVersion = 101;

// The shortest breakpoint entry: two empty 8-bit strings.
constexpr uint64_t kMinEntryBytes = 2;
}  // namespace

void CCorvaneExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreSettings(ar);
    else
        LoadSettings(ar);
}

void CCorvaneExtension::StoreSettings(CArchive& ar)
{
    ar << kSettingsVersion << m_nID;
    CMenuItem::SerializeList(ar, m_MenuItems);
    ar.WriteString(m_Style.m_strFontName);
    ar << m_Style.m_nFontSize << m_nReserved1;
    ar << m_Style.m_crText << m_Style.m_crTextHover << m_Style.m_crBackground << m_Style.m_crBackgroundHover;
    ar << m_Style.m_nFontStyle << m_nReserved2;
    ar << m_Style.m_nPaddingLeft << m_Style.m_nPaddingTop << m_Style.m_nPaddingRight << m_Style.m_nPaddingBottom;
    ar.WriteString(m_strReserved);
    ar.WriteString(m_Style.m_strBackText);
    ar << m_nReserved3 << m_crReserved;
    ar.WriteCount(m_BreakpointData.size());
    for (const auto& [strKey, strValue] : m_BreakpointData) {
        ar.WriteString(strKey);
        ar.WriteString(strValue);
    }
}

void CCorvaneExtension::LoadSettings(CArchive& ar)
{
    m_MenuItems.clear();
    m_ItemIndex.Invalidate();

    int32_t nVersion = 0;
    ar >> nVersion >> m_nID;
    CMenuItem::SerializeList(ar, m_MenuItems);
    m_Style.m_strFontName = ar.ReadString();
    ar >> m_Style.m_nFontSize >> m_nReserved1;
    ar >> m_Style.m_crText >> m_Style.m_crTextHover >> m_Style.m_crBackground >> m_Style.m_crBackgroundHover;
    ar >> m_Style.m_nFontStyle >> m_nReserved2;
    ar >> m_Style.m_nPaddingLeft >> m_Style.m_nPaddingTop >> m_Style.m_nPaddingRight >> m_Style.m_nPaddingBottom;
    m_strReserved = ar.ReadString();
    m_Style.m_strBackText = ar.ReadString();
    ar >> m_nReserved3 >> m_crReserved;
    if (nVersion <= 100)
        return;  // older blocks carry no breakpoint data; the map keeps its entries
    const uint64_t nEntries = ar.ReadCount(kMinEntryBytes);
    for (uint64_t i = 0; i < nEntries; ++i) {
        std::u16string strKey = ar.ReadString();
        m_BreakpointData[std::move(strKey)] = ar.ReadString();
    }
}
