#include "CorvaneExtension.h"

#include <string_view>

void CCorvaneExtension::SetSiteStructure(const char16_t* pszStructure)
{
    // A host that has no structure to give may pass null: that is the empty text.
    m_SiteStructure.Parse(pszStructure ? std::u16string_view(pszStructure) : std::u16string_view());
}
