#include "site/XmlTag.h"

#include <algorithm>
#include <stdexcept>

CXmlTag& CXmlTag::operator=(std::u16string_view strTag)
{
    if (strTag.size() > UINT32_MAX)
        throw std::length_error("a tag of 4 G characters or more");
    // Copied before the old characters go, since strTag may be a piece of them.
    char16_t* pChars = new char16_t[strTag.size()];
    std::copy(strTag.begin(), strTag.end(), pChars);
    Free();
    m_pChars = pChars;
    m_nLength = static_cast<uint32_t>(strTag.size());
    m_bOwned = true;
    return *this;
}
