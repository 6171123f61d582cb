/*
 * Flattens the site structure into a pre-order list of picker entries and searches that list by
 * name. BuildPickerEntries walks the document with its own stack of pending siblings and
 * lower-cases each visited tag in place. Its entries point into the document, so the document must
 * outlive them and keep its elements and names. FindPickerEntry then works on the list alone.
 */
#include "editor/logic/SitePickerTree.h"

#include "platform/WideString.h"

#include <algorithm>

namespace {

// The next child to look at of an entry being filled, and how deep that entry lies.
struct CPendingLevel {
    CXmlElement* pNext;
    size_t nParent;
    size_t nDepth;
};

// Lower-cases the tag in place; the host writes its tags in lower case already, which costs no copy.
void LowerTag(CXmlElement& element)
{
    // A character beyond ASCII also fails this test, which leaves its case to MakeLower.
    const bool bLower = std::all_of(element.m_strTag.begin(), element.m_strTag.end(),
                                    [](char16_t ch) { return ch < 0x80 && !(ch >= u'A' && ch <= u'Z'); });
    if (!bLower)
        element.m_strTag = MakeLower(element.m_strTag);
}

std::u16string_view NameOf(const CXmlElement& element)
{
    std::u16string_view strName;
    return element.m_Attributes.Lookup(u"name", strName) ? strName : std::u16string_view();
}

}  // namespace

bool IsFolderElement(const CXmlElement& element)
{
    return EqualsNoCase(element.m_strTag, u"folder");
}

std::vector<CPickerEntry> BuildPickerEntries(CXmlDocument& document)
{
    std::vector<CPickerEntry> entries;
    entries.push_back({nullptr, g_nNoParent, g_nSiteImage, u"Web Site"});
    std::vector<CPendingLevel> levels{{document.m_Root.m_Children.front(), 0, 1}};
    while (!levels.empty()) {
        CPendingLevel& level = levels.back();
        CXmlElement* pElement = level.pNext;
        if (pElement == nullptr) {
            levels.pop_back();
            continue;
        }
        // Step on before descending: the push_back below may reallocate levels and leave this
        // reference dangling, and the parent must later resume at the next sibling.
        level.pNext = pElement->GetNextSibling();
        LowerTag(*pElement);
        const bool bFolder = pElement->m_strTag == u"folder";
        if (!bFolder && pElement->m_strTag != u"page")
            continue;
        const size_t nDepth = level.nDepth;
        entries.push_back({pElement, level.nParent, bFolder ? g_nFolderImage : g_nPageImage, NameOf(*pElement)});
        // The entry just added, at entries.size() - 1, becomes the parent. An entry at depth 256
        // is still listed, but its children are not.
        if (nDepth < g_nMaxPickerDepth && !pElement->m_Children.empty())
            levels.push_back({pElement->m_Children.front(), entries.size() - 1, nDepth + 1});
    }
    return entries;
}

size_t FindPickerEntry(const std::vector<CPickerEntry>& entries, std::u16string_view strText)
{
    if (strText.empty())
        return g_nNoParent;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The root entry is tested first, so "web site" gives 0 even when a page has that name.
        if (EqualsNoCase(entries[i].strText, strText))
            return i;
    }
    return g_nNoParent;
}

bool OpensAtLastExpanded(std::u16string_view strPageName)
{
    return strPageName.empty() || strPageName == g_strNoPageChosen;
}
