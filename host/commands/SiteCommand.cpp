// vantra site: what the module's reader makes of a site-structure text, for host developers.
#include "host/FileIO.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "platform/WideString.h"
#include "site/SitePages.h"
#include "site/SiteStructure.h"

#include <memory>
#include <optional>

namespace {

class CSiteOptions {
public:
    std::string m_strFile;
    std::optional<std::string> m_strFind;
    std::optional<std::string> m_strBookmarksOf;
};

// The tag, then name="value" for each attribute in the order of the names, both as stored, with
// control characters escaped.
std::string ElementLine(const CXmlElement& element)
{
    std::string strLine = ShownText(Utf16ToUtf8(element.m_strTag));
    for (const CXmlAttributes::CEntry entry : element.m_Attributes)
        strLine += " " + ShownText(Utf16ToUtf8(entry.strName)) + "=" + QuotedText(entry.strValue);
    return strLine + "\n";
}

// The root, then every element in document order, two blanks further in for each level. Writes
// line by line, since the indentation of a deep structure outgrows any buffer.
void WriteTree(const CXmlDocument& document)
{
    if (document.IsEmpty())
        return;
    WriteOut(ElementLine(document.m_Root));
    const CXmlElement* const pRoot = &document.m_Root;
    size_t nLevel = 1;
    for (const CXmlElement* pElement = pRoot->m_Children.front(); pElement;
         pElement = NextInDocumentOrder(pElement, pRoot, nLevel)) {
        WriteOut(ShownIndent(nLevel, 2));
        WriteOut(ElementLine(*pElement));
    }
}

void WriteDescription(const CXmlDocument& document, const CSiteOptions& options)
{
    if (options.m_strFind) {
        const CXmlElement* pFound = FindPageByName(document, Utf8ToUtf16(*options.m_strFind));
        WriteOut(pFound ? ElementLine(*pFound) : std::string("none\n"));
        return;
    }
    if (options.m_strBookmarksOf) {
        if (const CXmlElement* pPage = FindPageByName(document, Utf8ToUtf16(*options.m_strBookmarksOf)))
            for (const std::u16string& strBookmark : GetBookmarkNames(*pPage))
                WriteOut(OneLineText(strBookmark) + "\n");
        return;
    }
    WriteTree(document);
    const CXmlElement* pCurrent = FindCurrentPage(document);
    WriteOut("current: " + ShownText(Utf16ToUtf8(pCurrent ? pCurrent->GetAttribute(u"name") : u"")) + "\n");
}

}  // namespace

void AddSiteCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CSiteOptions>();
    CLI::App* pCommand =
        app.add_subcommand("site",
                           "Show what the module reads from a site-structure text: its elements and current page");
    pCommand->add_option("FILE", pOptions->m_strFile, "The site-structure text, UTF-8 (- for standard input)")
        ->required();
    CLI::Option* pFind =
        pCommand->add_option("--find", pOptions->m_strFind, "Show only the element found by this name, or none");
    CLI::Option* pBookmarks = pCommand->add_option("--bookmarks", pOptions->m_strBookmarksOf,
                                                   "Show only the bookmark names of the page found by this name");
    pFind->excludes(pBookmarks);
    pCommand->callback([pOptions] {
        const std::vector<uint8_t> bytes = ReadWholeFile(pOptions->m_strFile, g_nMaxSiteBytes, "site structure");
        CXmlDocument document;
        document.Parse(Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        WriteDescription(document, *pOptions);
    });
}
