// The slots that give the published page its style rules, markup, script tag, start call, support
// files and fonts; the work is done in output/ on the settings handed over here.
#include "CorvaneExtension.h"

#include "Breakpoints.h"
#include "Markup.h"
#include "PageScript.h"
#include "StyleSheet.h"

namespace {

Output::CStyleSettings StyleSettingsOf(const CCorvaneExtension& object)
{
    Output::CStyleSettings settings;
    settings.m_strFontName = object.m_strFontName;
    settings.m_nFontSize = object.m_nFontSize;
    settings.m_nFontStyle = object.m_nFontStyle;
    settings.m_nPaddingLeft = object.m_nPaddingLeft;
    settings.m_nPaddingTop = object.m_nPaddingTop;
    settings.m_nPaddingRight = object.m_nPaddingRight;
    settings.m_nPaddingBottom = object.m_nPaddingBottom;
    settings.m_crText = object.m_crText;
    settings.m_crBackground = object.m_crBackground;
    settings.m_crTextHover = object.m_crTextHover;
    settings.m_crBackgroundHover = object.m_crBackgroundHover;
    return settings;
}

}  // namespace

std::u16string CCorvaneExtension::GetCSS()
{
    return Output::GetCSS(StyleSettingsOf(*this));
}

void CCorvaneExtension::LoadBreakpointData(int32_t nBreakpoint, int32_t)
{
    m_nBreakpoint = nBreakpoint;
    if (const std::optional<int32_t> nStored = Output::StoredFontSize(m_BreakpointData, nBreakpoint))
        m_nFontSize = *nStored;
}

std::u16string CCorvaneExtension::GetBreakPointCSS(int32_t, int32_t, int32_t nBreakpoint, int32_t)
{
    return Output::GetBreakPointCSS(m_BreakpointData, nBreakpoint, m_nFontSize);
}

std::u16string CCorvaneExtension::GetHtml(const char16_t*)
{
    return Output::GetHtml(m_MenuItems, m_PublishFolders);
}

void CCorvaneExtension::BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth)
{
    Output::BuildMenu(item, strOut, nDepth, m_PublishFolders);
}

std::u16string CCorvaneExtension::GetRealURL(const std::u16string& strURL)
{
    return Output::GetRealURL(strURL, m_PublishFolders);
}

std::u16string CCorvaneExtension::GetHeaderHtml()
{
    return Output::GetHeaderHtml(m_PublishFolders);
}

std::u16string CCorvaneExtension::GetDocumentReadyScript()
{
    return Output::GetDocumentReadyScript(m_strBackText);
}

void CCorvaneExtension::IncludeResource(CStringArray& resources)
{
    Output::IncludeResource(m_MenuItems, resources);
}

void CCorvaneExtension::IncludeFonts(CStringArray& fonts)
{
    Output::IncludeFonts(m_strFontName, fonts);
}
