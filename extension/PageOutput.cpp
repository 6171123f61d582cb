// The slots that give the published page its style rules, markup, script tag, start call, support
// files and fonts; the work is done in output/ on the settings handed over here.
#include "CorvaneExtension.h"

#include "Breakpoints.h"
#include "Markup.h"
#include "PageScript.h"
#include "StyleSheet.h"

std::u16string CCorvaneExtension::GetCSS()
{
    return Output::GetCSS(m_Style);
}

void CCorvaneExtension::LoadBreakpointData(int32_t nBreakpoint, int32_t)
{
    m_nBreakpoint = nBreakpoint;
    if (const std::optional<int32_t> nStored = Output::StoredFontSize(m_BreakpointData, nBreakpoint))
        m_Style.m_nFontSize = *nStored;
}

std::u16string CCorvaneExtension::GetBreakPointCSS(int32_t, int32_t, int32_t nBreakpoint, int32_t)
{
    return Output::GetBreakPointCSS(m_BreakpointData, nBreakpoint, m_Style.m_nFontSize);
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
    return Output::GetDocumentReadyScript(m_Style.m_strBackText);
}

void CCorvaneExtension::IncludeResource(CStringArray& resources)
{
    Output::IncludeResource(m_MenuItems, resources);
}

void CCorvaneExtension::IncludeFonts(CStringArray& fonts)
{
    Output::IncludeFonts(m_Style.m_strFontName, fonts);
}
