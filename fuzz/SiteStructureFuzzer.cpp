// The site-structure reader over any text: it must give a well-formed tree, read the text exactly as
// the character-by-character model does, read it the same way into a used document as into a new
// one, and answer the item dialog's queries.
#include "fuzz/FuzzChecks.h"
#include "platform/ByteOrder.h"
#include "platform/WideString.h"
#include "site/SitePages.h"
#include "site/SiteStructure.h"
#include "tests/support/SiteStructureModel.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

bool HoldsTagMarker(std::u16string_view strText)
{
    return strText.find_first_of(u"<>") != std::u16string_view::npos;
}

void RequireWellFormed(const CXmlElement& element)
{
    Require(!HoldsTagMarker(element.m_strTag), "a tag never holds < or >");
    std::u16string_view strPrevious;
    bool bFirst = true;
    for (const CXmlAttributes::CEntry entry : element.m_Attributes) {
        Require(bFirst || strPrevious < entry.strName, "attribute names are unique and in order");
        Require(!HoldsTagMarker(entry.strName) && !HoldsTagMarker(entry.strValue),
                "attribute names and values never hold < or >");
        strPrevious = entry.strName;
        bFirst = false;
    }
}

// Every element in document order with its level, checking the links on the way.
std::u16string CheckedOutline(const CXmlDocument& document, size_t& nElements)
{
    const CXmlElement* const pRoot = &document.m_Root;
    Require(pRoot->m_pParent == nullptr, "the root has no parent");
    Require(!document.IsEmpty() || pRoot->m_Children.empty(), "an empty document has no elements");
    RequireWellFormed(*pRoot);
    std::u16string strOutline;
    nElements = 0;
    size_t nLevel = 1;
    for (const CXmlElement* pElement = pRoot->m_Children.front(); pElement;
         pElement = NextInDocumentOrder(pElement, pRoot, nLevel)) {
        ++nElements;
        RequireWellFormed(*pElement);
        Require(pElement->m_pParent && (pElement->m_pParent == pRoot) == (nLevel == 1),
                "the level follows the parents");
        for (const CXmlElement& child : pElement->m_Children)
            Require(child.m_pParent == pElement, "a child knows its parent");
        strOutline += FormatDecimal(static_cast<int32_t>(nLevel)) + u":";
        strOutline += pElement->m_strTag;
        for (const CXmlAttributes::CEntry entry : pElement->m_Attributes)
            strOutline += std::u16string(u"|") + std::u16string(entry.strName) + u"=" + std::u16string(entry.strValue);
        strOutline += u'\n';
    }
    return strOutline;
}

void RequireQueriesAgree(const CXmlDocument& document)
{
    if (const CXmlElement* pCurrent = FindCurrentPage(document))
        Require(EqualsNoCase(pCurrent->GetAttribute(u"current_page"), u"true"), "the current page is marked so");
    const CXmlElement* pFirst = document.m_Root.m_Children.front();
    if (!pFirst)
        return;
    const std::u16string strName = pFirst->GetAttribute(u"name");
    const CXmlElement* pFound = FindPageByName(document, strName);
    Require(pFound == pFirst, "the first element is found by its own name first");
    for (const std::u16string& strBookmark : GetBookmarkNames(*pFound))
        Require(!HoldsTagMarker(strBookmark), "bookmark names never hold < or >");
}

void CheckText(std::u16string_view strText)
{
    CXmlDocument fresh;
    fresh.Parse(strText);
    size_t nElements = 0;
    const std::u16string strOutline = CheckedOutline(fresh, nElements);
    // Each element but the root comes from its own ">".
    Require(nElements <= static_cast<size_t>(std::count(strText.begin(), strText.end(), u'>')),
            "no more elements than closing markers");
    const std::u16string strModelOutline = SiteStructureModel::Outline(strText);
    Require(SiteStructureModel::Outline(fresh) == strModelOutline, "the reader reads as the model does");
    RequireQueriesAgree(fresh);

    // Reading over a used document leaves nothing of what it held.
    CXmlDocument used;
    used.Parse(u"<old a=\"1\"><page name=\"x\" current_page=\"true\"><bookmark name=\"b\"/></page></old>");
    used.Parse(strText);
    size_t nUsedElements = 0;
    Require(CheckedOutline(used, nUsedElements) == strOutline && SiteStructureModel::Outline(used) == strModelOutline,
            "a used document reads the text as a new one does");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // As vantra site reads a file: UTF-8, invalid sequences replaced.
    CheckText(Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(pData), nSize)));
    // As the host may hand it over: any UTF-16 code units, lone surrogates included.
    std::u16string strUnits(nSize / 2, u'\0');
    for (size_t n = 0; n < strUnits.size(); ++n)
        strUnits[n] = ReadLittleEndian<char16_t>(pData + 2 * n);
    CheckText(strUnits);
    return 0;
}
