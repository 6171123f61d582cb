/*
 * Builds the menu's head, body and start texts for pages at different folder depths. PiecesFor
 * first looks for finished texts, then takes the parts for the depth from PartsFor, which has
 * MakeParts ask the module for them once, and encodes them for the page. Both results are kept for
 * the life of the object, so later changes to the module's data do not reach a depth already
 * built. MakeParts changes the module's links for a while and puts them back, so the module object
 * must outlive this one and not be used elsewhere meanwhile.
 */
#include "host/siteinto/MenuPieces.h"

#include "host/siteinto/SiteLinks.h"
#include "platform/WideString.h"

namespace {

constexpr int32_t kDesktopLayout = 0;
constexpr std::u16string_view kSource = u" src=\"";

// The relative src="..." values of the module's script tag, led to the support folder of the page.
std::u16string LeadSources(std::u16string strHtml, std::u16string_view strPrefix)
{
    for (size_t nAt = strHtml.find(kSource); nAt != std::u16string::npos; nAt = strHtml.find(kSource, nAt)) {
        nAt += kSource.size();
        const size_t nEnd = strHtml.find(u'"', nAt);
        // A value without a closing quote is tested as an empty text.
        if (IsRootRelative(std::u16string_view(strHtml).substr(nAt, nEnd == std::u16string::npos ? 0 : nEnd - nAt))) {
            strHtml.insert(nAt, strPrefix);
            // Steps over the inserted prefix, so the next search goes on in the original value.
            nAt += strPrefix.size();
        }
    }
    return strHtml;
}

// Module texts end their lines in CR LF; the page keeps its own.
void AppendWithLineEnds(std::string& strOut, std::u16string_view strText, EPageEncoding eEncoding,
                        ETextContext eContext, std::string_view strLineEnd)
{
    size_t nAt = 0;
    while (nAt < strText.size()) {
        const size_t nBreak = strText.find_first_of(u"\r\n", nAt);
        AppendInEncoding(strOut,
                         strText.substr(nAt,
                                        nBreak == std::u16string_view::npos ? std::u16string_view::npos : nBreak - nAt),
                         eEncoding, eContext);
        if (nBreak == std::u16string_view::npos)
            break;
        strOut += strLineEnd;
        // CR LF counts as one break, and a lone CR or LF as one too: "a\r\n\r\nb" gives a, two
        // line ends, b. A break at the very end still writes its line end.
        nAt = nBreak + (strText.substr(nBreak).starts_with(u"\r\n") ? 2 : 1);
    }
}

std::string Encode(const std::vector<std::pair<ETextContext, std::u16string>>& parts, EPageEncoding eEncoding,
                   std::string_view strLineEnd)
{
    // Each piece begins on a line of its own after its begin marker.
    std::string strOut(strLineEnd);
    for (const auto& [eContext, strText] : parts)
        AppendWithLineEnds(strOut, strText, eEncoding, eContext, strLineEnd);
    return strOut;
}

}  // namespace

CSiteMenu::CSiteMenu(CExtensionInterface& object, CPageInputs inputs, std::u16string strSupportLink,
                     std::vector<std::optional<std::u16string>> copyLinks)
    : m_Object(object),
      m_Inputs(std::move(inputs)),
      m_strSupportLink(std::move(strSupportLink)),
      m_CopyLinks(std::move(copyLinks))
{
    // The layout is loaded before the links are counted and read, so m_OriginalLinks holds the
    // links of that layout.
    m_Object.LoadBreakpointData(kDesktopLayout, 0);
    const int32_t nCount = m_Object.GetURLCount();
    for (int32_t n = 0; n < nCount; ++n)
        m_OriginalLinks.push_back(m_Object.GetURL(n));
    // Gives each link number an entry, so MakeParts can index both lists alike; numbers without an
    // entry count as having no copy.
    m_CopyLinks.resize(m_OriginalLinks.size());
}

std::u16string CSiteMenu::ModuleText(std::u16string strText) const
{
    ReplaceAll(strText, u"$ID$", m_Inputs.m_strObjectName);
    return strText;
}

CSiteMenu::CPieceParts CSiteMenu::MakeParts(size_t nDepth)
{
    const std::u16string strSupport = UpToRoot(nDepth) + m_strSupportLink;
    // Works on a copy, because the prefix depends on the depth: led in place, the links would
    // gather one prefix for each depth built.
    CPageInputs inputs = m_Inputs;
    for (std::u16string& strLink : inputs.m_ScriptLinks)
        strLink = strSupport + strLink;
    // An empty link stays empty; with the prefix it would become a link to the support folder
    // itself.
    if (!inputs.m_strIconFontLink.empty())
        inputs.m_strIconFontLink = strSupport + inputs.m_strIconFontLink;

    CPieceParts parts;
    parts.m_Head.emplace_back(ETextContext::Markup, u"<style type=\"text/css\">\r\n");
    parts.m_Head.emplace_back(ETextContext::Style, PageStyleRules(m_Object, inputs));
    // Closes the style element opened above. The tags are kept apart from the rules because each
    // part is encoded by its own context.
    std::u16string strScripts = u"</style>\r\n";
    for (const std::u16string& strLink : inputs.m_ScriptLinks)
        strScripts += u"<script type=\"text/javascript\" src=\"" + strLink + u"\"></script>\r\n";
    strScripts += LeadSources(ModuleText(m_Object.GetHeaderHtml()), strSupport);
    parts.m_Head.emplace_back(ETextContext::Markup, std::move(strScripts));

    // The host's way with the menu's links: read each through the link slots, set it as the page
    // needs it, ask for the markup.
    for (size_t n = 0; n < m_OriginalLinks.size(); ++n) {
        // A copied file is linked in the support folder; any other link is worked out from the
        // original one, not from what the module holds now.
        const std::u16string strLink =
            m_CopyLinks[n] ? strSupport + *m_CopyLinks[n] : LinkFromPage(m_OriginalLinks[n], nDepth);
        if (strLink != m_OriginalLinks[n] || m_CopyLinks[n])
            m_Object.SetURL(static_cast<int32_t>(n), strLink.c_str());
    }
    // Must come after the links are set and before they are restored, since the markup is to carry
    // the links of this page.
    parts.m_Menu.emplace_back(ETextContext::Markup, ModuleText(m_Object.GetHtml(u"")));
    // Puts back the original links, so that nothing of this page's depth is left in the module for
    // the start script below or for the next depth.
    for (size_t n = 0; n < m_OriginalLinks.size(); ++n)
        m_Object.SetURL(static_cast<int32_t>(n), m_OriginalLinks[n].c_str());

    parts.m_Start.emplace_back(ETextContext::Markup,
                               u"<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n");
    parts.m_Start.emplace_back(ETextContext::Script, ModuleText(m_Object.GetDocumentReadyScript()));
    parts.m_Start.emplace_back(ETextContext::Markup, u"});\r\n</script>\r\n");
    return parts;
}

// The reference stays valid when further depths are added, as a map does not move its entries.
const CSiteMenu::CPieceParts& CSiteMenu::PartsFor(size_t nDepth)
{
    auto it = m_Parts.find(nDepth);
    if (it == m_Parts.end())
        it = m_Parts.emplace(nDepth, MakeParts(nDepth)).first;
    return it->second;
}

const CPieceTexts& CSiteMenu::PiecesFor(size_t nDepth, EPageEncoding eEncoding, std::string_view strLineEnd)
{
    // Pages that agree in depth, encoding and line end share one set of texts. A page differing
    // only in its line end is encoded anew from the stored parts, without asking the module again.
    const auto key = std::make_tuple(nDepth, eEncoding, std::string(strLineEnd));
    auto it = m_Texts.find(key);
    if (it != m_Texts.end())
        return it->second;
    const CPieceParts& parts = PartsFor(nDepth);
    CPieceTexts texts;
    texts.m_strHead = Encode(parts.m_Head, eEncoding, strLineEnd);
    texts.m_strMenu = Encode(parts.m_Menu, eEncoding, strLineEnd);
    texts.m_strStart = Encode(parts.m_Start, eEncoding, strLineEnd);
    return m_Texts.emplace(key, std::move(texts)).first->second;
}
