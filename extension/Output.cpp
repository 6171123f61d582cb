// What the object shows: the published page (its style rules, markup, script tag, start call,
// support files and fonts), the files written beside it, and the picture on the host's canvas. The
// work is done in output/ and preview/ on the settings handed over here.
#include "extension/CorvaneExtension.h"

#include "output/Breakpoints.h"
#include "output/Markup.h"
#include "output/PageScript.h"
#include "output/PublishFolders.h"
#include "output/Publishing.h"
#include "output/StyleSheet.h"
#include "platform/ScreenContext.h"
#include "preview/MenuPreview.h"

#include <string_view>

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

// The files written beside the page, and the publish sub-folders for kinds of files.

int32_t CCorvaneExtension::CopyFiles(const char16_t* pszPublishFolder, const char16_t*)
{
    return Output::CopyFiles(m_MenuItems, m_PublishFolders,
                             pszPublishFolder ? std::u16string_view(pszPublishFolder) : std::u16string_view());
}

void CCorvaneExtension::CopyLinkedFiles(const std::u16string& strPublishFolder, const CMenuItem& item)
{
    Output::CopyLinkedFiles(m_PublishFolders, strPublishFolder, item);
}

std::u16string CCorvaneExtension::GetPublishSubFolder(const std::u16string& strName)
{
    return Output::GetPublishSubFolder(m_PublishFolders, strName);
}

std::u16string CCorvaneExtension::PrepareImagesFolder(const std::u16string& strPublishFolder,
                                                      const std::u16string& strName)
{
    return Output::PrepareImagesFolder(m_PublishFolders, strPublishFolder, strName);
}

// The preview: the picture on the canvas and the smallest size.

void CCorvaneExtension::Draw(CDrawingContext* pDC, const CRect* pRect)
{
    if (!pDC || !pRect)
        return;
    m_nItemHeight = CMenuPreview(m_Style, m_MenuItems).Draw(*pDC, *pRect);
}

void CCorvaneExtension::GetMinimumSize(int32_t& nWidth, int32_t& nHeight)
{
    nWidth = 10;
    nHeight = 10;
    // Without a screen there is no font to measure, and the smallest size stays 10 by 10.
    const std::unique_ptr<CDrawingContext> pScreen = CreateScreenContext();
    if (pScreen)
        CMenuPreview(m_Style, m_MenuItems).GetMinimumSize(*pScreen, nWidth, nHeight);
}
