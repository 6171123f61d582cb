// The object's construction and the slots through which the host tells it about the project (its
// identifier, rectangle, site structure, publish folders) or asks for what this object does not use.
#include "extension/CorvaneExtension.h"

#include <string_view>

CCorvaneExtension::CCorvaneExtension()
{
    m_nBreakpoint = -1;
    SetDefaults();
}

CCorvaneExtension::~CCorvaneExtension() = default;

int32_t CCorvaneExtension::GetVersion()
{
    return 10;
}

void CCorvaneExtension::Move(const CRect* pRect)
{
    if (pRect)
        m_rcBounds = *pRect;
}

int32_t CCorvaneExtension::UseDIV()
{
    return 1;
}

int32_t CCorvaneExtension::GetDisplayMode()
{
    return 1;
}

std::u16string CCorvaneExtension::GetBeginOfBodyHTML()
{
    return {};
}

std::u16string CCorvaneExtension::GetBkColor()
{
    return {};
}

std::u16string CCorvaneExtension::GetBkImage()
{
    return {};
}

std::u16string CCorvaneExtension::GetEndOfBodyHTML()
{
    return {};
}

std::u16string CCorvaneExtension::GetStartofPageHTML()
{
    return {};
}

std::u16string CCorvaneExtension::GetUniqueName()
{
    return {};
}

std::u16string CCorvaneExtension::GetTheme()
{
    return {};
}

std::u16string CCorvaneExtension::GetAssetFileName(int32_t)
{
    return {};
}

int32_t CCorvaneExtension::GetAssetCount()
{
    return 0;
}

int32_t CCorvaneExtension::IncludePngFix()
{
    return 0;
}

void CCorvaneExtension::SetAssetFileName(int32_t, const char16_t*) {}

void CCorvaneExtension::SetRootFolder(const char16_t*) {}

void CCorvaneExtension::SetSharedFolder(const char16_t*) {}

void CCorvaneExtension::SetStyleSheet(const char16_t*) {}

void CCorvaneExtension::SetUniqueName(const char16_t*) {}

void CCorvaneExtension::SetID(int32_t nID)
{
    m_nID = nID;
}

void CCorvaneExtension::SetPublishFolders(CStringArray& folders)
{
    m_PublishFolders.clear();
    m_PublishFolders = folders;
}

void CCorvaneExtension::SetSiteStructure(const char16_t* pszStructure)
{
    // A host that has no structure to give may pass null: that is the empty text.
    m_SiteStructure.Parse(pszStructure ? std::u16string_view(pszStructure) : std::u16string_view());
}
