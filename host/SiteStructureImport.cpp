/*
 * Turns a parsed site structure into the flat page list by walking its elements in document order,
 * without recursion. Folders and pages become entries, bookmarks go to the page directly around
 * them, and other elements are skipped with their contents. A stack of entry indices follows the
 * walk's level and tells which entry encloses the current element. What is not kept is counted,
 * and the first cases are described.
 */
#include "host/SiteStructureImport.h"

#include "platform/WideString.h"
#include "site/SiteStructure.h"

namespace {

constexpr size_t g_nDescribedLeftOut = 10;

// The element after pElement in document order without entering its children.
const CXmlElement* NextPastChildren(const CXmlElement* pElement, const CXmlElement* pTop, size_t& nLevel)
{
    // Climbs until an ancestor has a next sibling, lowering nLevel with each step so that it
    // matches the element returned. Stopping at pTop ends the walk at the root.
    for (; pElement != pTop; pElement = pElement->m_pParent, --nLevel)
        if (const CXmlElement* pSibling = pElement->GetNextSibling())
            return pSibling;
    return nullptr;
}

// Good for one Run, which moves the result out at the end.
class CImporter {
public:
    CSiteImport Run(const CXmlDocument& document)
    {
        const CXmlElement* const pRoot = &document.m_Root;
        m_import.m_bHasSiteElement = EqualsNoCase(pRoot->m_strTag, u"site");
        // The root's children are level 1 here and become entries of level 0.
        size_t nLevel = 1;
        const CXmlElement* pElement = pRoot->m_Children.front();
        while (pElement) {
            // Children are entered only below an element that became an entry, so m_Open has an
            // index for each level above the current one.
            if (Take(*pElement, nLevel) && !pElement->m_Children.empty()) {
                pElement = pElement->m_Children.front();
                ++nLevel;
            } else {
                pElement = NextPastChildren(pElement, pRoot, nLevel);
            }
        }
        return std::move(m_import);
    }

private:
    // Keeps what the element stands for; true when its children are to be read as entries.
    bool Take(const CXmlElement& element, size_t nLevel)
    {
        const bool bFolder = EqualsNoCase(element.m_strTag, u"folder");
        const bool bBookmark = EqualsNoCase(element.m_strTag, u"bookmark");
        m_import.m_bHasSiteElement |= bFolder || bBookmark || EqualsNoCase(element.m_strTag, u"page");
        if (bFolder || EqualsNoCase(element.m_strTag, u"page")) {
            AddEntry(element, nLevel, bFolder);
            return true;
        }
        // The enclosing entry of an element at level 2 is m_Open[0]; at level 1 there is none, and
        // the test on nLevel must come first.
        const bool bInPage = nLevel > 1 && !m_import.m_Pages[m_Open[nLevel - 2]].m_bFolder;
        if (bBookmark && bInPage)
            m_import.m_Pages[m_Open[nLevel - 2]].m_Bookmarks.push_back(element.GetAttribute(u"name"));
        else
            LeaveOut(element, nLevel,
                     bBookmark ? "left out: a bookmark belongs inside a page"
                               : "left out with everything in it: the host keeps folders, pages and "
                                 "their bookmarks");
        return false;
    }

    void AddEntry(const CXmlElement& element, size_t nLevel, bool bFolder)
    {
        CSitePage entry;
        entry.m_nLevel = static_cast<int32_t>(nLevel - 1);
        entry.m_bFolder = bFolder;
        entry.m_strName = element.GetAttribute(u"name");
        if (!bFolder) {
            entry.m_strURL = element.GetAttribute(u"url");
            // The first page marked current keeps the mark. A later one is still imported, but
            // without it, and is counted among the things left out.
            if (EqualsNoCase(element.GetAttribute(u"current_page"), u"true")) {
                if (m_bHaveCurrent)
                    LeaveOut(element, nLevel, "not marked as the page being edited: an earlier page is");
                entry.m_bCurrent = !m_bHaveCurrent;
                m_bHaveCurrent = true;
            }
        }
        // Drops the finished entries of this level and below before adding the new one: after
        // levels 1, 2, 3 a new level 2 entry keeps one index and replaces the rest. Indices stay
        // valid while m_Pages grows, where pointers would not.
        m_Open.resize(nLevel - 1);
        m_Open.push_back(m_import.m_Pages.size());
        m_import.m_Pages.push_back(std::move(entry));
    }

    void LeaveOut(const CXmlElement& element, size_t nLevel, const char* pszWhy)
    {
        // The count goes up before the return, so 12 cases give 10 lines and a total of 12.
        if (m_import.m_nLeftOut++ >= g_nDescribedLeftOut)
            return;
        std::string strWhere = "at the top level";
        if (nLevel > 1)
            strWhere = "in \"" + Utf16ToUtf8(m_import.m_Pages[m_Open[nLevel - 2]].m_strName) + "\"";
        std::string strName = Utf16ToUtf8(element.GetAttribute(u"name"));
        m_import.m_LeftOut.push_back("\"" + Utf16ToUtf8(element.m_strTag) + "\"" +
                                     (strName.empty() ? "" : " \"" + strName + "\"") + " " + strWhere + ": " + pszWhy);
    }

    CSiteImport m_import;
    std::vector<size_t> m_Open;  // the entry at each level around the element being read
    bool m_bHaveCurrent = false;
};

}  // namespace

CSiteImport SitePagesOfText(std::u16string_view strText)
{
    CXmlDocument document;
    document.Parse(strText);
    return CImporter().Run(document);
}
