// The published page of any block the module loads, read back with an HTML5 parser as a browser
// reads it: the menu's markup holds the same item tree, and nothing but the menu's own elements and
// attributes; the style rules stay inside their style element and the start call inside its script.
#include "fuzz/HostedMenuChecks.h"
#include "host/PublishedPage.h"
#include "platform/WideString.h"

#include <gumbo.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Goes into the page inputs and into Named, so the markup and the text expected in it carry the
// same name.
const std::u16string g_strObjectName = u"menu1";

// The element children; the others must be blanks or comments unless the node holds text.
std::vector<const GumboNode*> ElementChildren(const GumboNode* pNode, bool bHoldsText = false)
{
    // The node must be an element, since v is a union and its element member is read here. The
    // pointers returned belong to the parse tree and die with it. With bHoldsText set, children
    // that are not elements are skipped unchecked.
    std::vector<const GumboNode*> elements;
    const GumboVector& children = pNode->v.element.children;
    for (unsigned n = 0; n < children.length; ++n) {
        const auto* pChild = static_cast<const GumboNode*>(children.data[n]);
        if (pChild->type == GUMBO_NODE_ELEMENT)
            elements.push_back(pChild);
        else
            Require(bHoldsText || pChild->type == GUMBO_NODE_WHITESPACE || pChild->type == GUMBO_NODE_COMMENT,
                    "the page holds no text outside the menu's links");
    }
    return elements;
}

// A missing attribute and an empty one both give an empty view, so a caller can't tell them apart.
// The view points into the parse tree and must not be used after gumbo_destroy_output.
std::string_view AttributeOf(const GumboNode* pNode, const char* pszName)
{
    const GumboAttribute* pAttribute = gumbo_get_attribute(&pNode->v.element.attributes, pszName);
    return pAttribute ? std::string_view(pAttribute->value) : std::string_view();
}

// Names outside the list fail, but a listed name may be absent: whoever needs it present compares
// its value through AttributeOf. An empty list allows no attribute at all.
void RequireOnlyAttributes(const GumboNode* pNode, std::initializer_list<std::string_view> allowed)
{
    const GumboVector& attributes = pNode->v.element.attributes;
    for (unsigned n = 0; n < attributes.length; ++n) {
        const std::string_view strName = static_cast<const GumboAttribute*>(attributes.data[n])->name;
        Require(std::find(allowed.begin(), allowed.end(), strName) != allowed.end(),
                "the menu's elements carry only their own attributes");
    }
}

// Collects text depth first, in document order. Whitespace nodes count too, because the parser
// gives a run of blanks a node type of its own and a caption of blanks would otherwise be lost.
// Comments add nothing.
void AppendText(const GumboNode* pNode, std::string& strOut)
{
    if (pNode->type == GUMBO_NODE_TEXT || pNode->type == GUMBO_NODE_WHITESPACE) {
        strOut += pNode->v.text.text;
        return;
    }
    if (pNode->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector& children = pNode->v.element.children;
    for (unsigned n = 0; n < children.length; ++n)
        AppendText(static_cast<const GumboNode*>(children.data[n]), strOut);
}

bool IsNoncharacter(char32_t cp)
{
    // The mask drops the plane bits and the lowest bit, so one test finds the last two code points
    // of each plane: 0xFFFE, 0xFFFF, 0x1FFFE, 0x1FFFF and so on.
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

// Text as the parser gives it back: line ends as line feeds, control characters and noncharacters
// replaced.
std::string AsParsed(std::u16string_view strText)
{
    // Item texts are compared only after ComesBackAsWritten has accepted them, and those pass
    // through here unchanged apart from becoming UTF-8. The replacements matter for the style
    // rules and the start call, which are compared without that test.
    std::u16string strReplaced(strText);
    for (size_t n = 0; n < strReplaced.size(); ++n) {
        const char16_t ch = strReplaced[n];
        const bool bPair = ch >= 0xD800 && ch <= 0xDBFF && n + 1 < strReplaced.size() && strReplaced[n + 1] >= 0xDC00 &&
                           strReplaced[n + 1] <= 0xDFFF;
        // Both halves become one U+FFFD, as the parser replaces a code point and not a code unit.
        // D83F DFFE, for example, is 0x10000 + 0xFC00 + 0x3FE = 0x1FFFE, a noncharacter. The
        // string gets one unit shorter, and the loop goes on right behind the replacement.
        if (bPair && IsNoncharacter(0x10000 + ((ch - 0xD800) << 10) + (strReplaced[n + 1] - 0xDC00)))
            strReplaced.replace(n, 2, u"\uFFFD");
        else if (bPair)
            ++n;
        else if (IsNoncharacter(ch) || (ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\f' && ch != u'\r') ||
                 (ch >= 0x7F && ch <= 0x9F))
            strReplaced[n] = u'\uFFFD';
    }
    // Carriage returns were left alone above because this second pass turns them into line feeds.
    // CR LF gives one line feed and a lone CR gives one too, so "a\r\nb\rc" becomes "a\nb\nc".
    std::string strUtf8 = Utf16ToUtf8(strReplaced);
    std::string strOut;
    for (size_t n = 0; n < strUtf8.size(); ++n) {
        if (strUtf8[n] == '\r') {
            strOut += '\n';
            if (n + 1 < strUtf8.size() && strUtf8[n + 1] == '\n')
                ++n;
        } else {
            strOut += strUtf8[n];
        }
    }
    return strOut;
}

// Texts that the parser reads back unchanged: no control characters (which it drops or turns into
// line feeds), no C1 controls (whose references it maps as Windows-1252), no lone surrogates and no
// noncharacters (which it replaces).
bool ComesBackAsWritten(std::u16string_view strText)
{
    for (size_t n = 0; n < strText.size(); ++n) {
        char32_t cp = strText[n];
        // Stricter than AsParsed: a carriage return or form feed is refused here, though AsParsed
        // lets both through its first pass. Empty text is accepted.
        if ((cp < 0x20 && cp != U'\t' && cp != U'\n') || (cp >= 0x7F && cp <= 0x9F))
            return false;
        // The increment steps over the low half, which would otherwise be taken for a lone
        // surrogate on the next round and refuse every text with a character above U+FFFF.
        if (cp >= 0xD800 && cp <= 0xDBFF && n + 1 < strText.size() && strText[n + 1] >= 0xDC00 &&
            strText[n + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (strText[++n] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        if (IsNoncharacter(cp))
            return false;
    }
    return true;
}

// A link as the page writes it into href: control characters percent-encoded, the rest as it stands.
std::u16string AsWrittenLink(std::u16string_view strLink)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string strOut;
    for (const char16_t ch : strLink) {
        // Two hex digits are enough, since the units encoded are at most 0x7F: a tab becomes %09
        // and 0x7F becomes %7F. Tabs and line feeds pass ComesBackAsWritten, so the expected link
        // must have them encoded.
        if (ch < 0x20 || ch == 0x7F)
            strOut += {u'%', kHex[ch >> 4], kHex[ch & 0xF]};
        else
            strOut += ch;
    }
    return strOut;
}

// The caption as the markup shows it: each blank is a no-break space, so "a b" is expected with
// the bytes C2 A0 between the letters. The parameter is a copy, so the item's own text stays as it
// was.
std::string Caption(std::u16string strText)
{
    for (char16_t& ch : strText)
        if (ch == u' ')
            ch = u'\u00A0';
    return Utf16ToUtf8(strText);
}

// Walks the lists against the items, which the block holds in pre-order with their depths.
void RequireItems(const GumboNode* pList, const std::vector<CItemRecord>& items, size_t& nNext, int nDepth)
{
    // nNext is shared by the whole recursion and moves on by one per entry. For items at depths 0,
    // 1, 1, 0 the outer list takes the first, the nested call takes the next two, and the outer
    // list goes on with the fourth. The caller checks afterwards that nNext reached the end, which
    // catches items without an entry.
    RequireOnlyAttributes(pList, {"class"});
    Require(AttributeOf(pList, "class") == (nDepth == 0 ? "vantra-menu" : "vantra-submenu"),
            "a list of the menu's class");
    for (const GumboNode* pEntry : ElementChildren(pList)) {
        Require(pEntry->v.element.tag == GUMBO_TAG_LI, "a list holds entries only");
        RequireOnlyAttributes(pEntry, {});
        // The bound is tested first, so an entry too many fails here before items is read past its
        // end. The depth test catches an item that landed in the wrong list.
        Require(nNext < items.size() && items[nNext].m_nDepth == nDepth, "an entry for each item, at its depth");
        const CItemRecord& item = items[nNext++];
        const std::vector<const GumboNode*> parts = ElementChildren(pEntry);
        Require(!parts.empty() && parts.size() <= 2 && parts[0]->v.element.tag == GUMBO_TAG_A, "an entry is its link");
        const GumboNode* pLink = parts[0];
        RequireOnlyAttributes(pLink, {"href", "target"});
        const bool bNowhere = item.m_strURL.empty() || EqualsNoCase(item.m_strURL, u"http://");
        if (bNowhere)
            Require(AttributeOf(pLink, "href") == "#" && AttributeOf(pLink, "target").empty(), "no link goes to #");
        else if (ComesBackAsWritten(item.m_strURL) && item.m_strURL.find(u"file://") == std::u16string::npos)
            Require(AttributeOf(pLink, "href") == AsParsed(AsWrittenLink(item.m_strURL)), "the link is the item's");
        if (!bNowhere && ComesBackAsWritten(item.m_strTarget))
            Require(AttributeOf(pLink, "target") == AsParsed(item.m_strTarget), "the target is the item's");
        std::string strText;
        // Text is allowed beside the icon, as the caption stands in the same link.
        for (const GumboNode* pIcon : ElementChildren(pLink, true)) {
            Require(pIcon->v.element.tag == GUMBO_TAG_I && !item.m_strIcon.empty(), "only an icon stands in a link");
            RequireOnlyAttributes(pIcon, {"class"});
            if (ComesBackAsWritten(item.m_strIcon))
                Require(AttributeOf(pIcon, "class") == "fa fa-" + AsParsed(item.m_strIcon) + " panel-icon",
                        "the icon is the item's");
        }
        // Only the link's direct children that are not elements are gathered, so text inside an
        // icon element does not count towards the caption.
        const GumboVector& linkChildren = pLink->v.element.children;
        for (unsigned n = 0; n < linkChildren.length; ++n)
            if (static_cast<const GumboNode*>(linkChildren.data[n])->type != GUMBO_NODE_ELEMENT)
                AppendText(static_cast<const GumboNode*>(linkChildren.data[n]), strText);
        if (ComesBackAsWritten(item.m_strText))
            Require(strText == Caption(item.m_strText), "the caption is the item's");
        if (parts.size() == 2) {
            Require(parts[1]->v.element.tag == GUMBO_TAG_UL, "an entry's sub-items are its list");
            // The nested list must follow its own entry's item at once, because the items are in
            // pre-order: nNext already points at the first sub-item.
            RequireItems(parts[1], items, nNext, nDepth + 1);
        }
    }
}

// Loose text beside the element fails as well, through ElementChildren.
const GumboNode* OnlyChild(const GumboNode* pNode, GumboTag tag)
{
    const std::vector<const GumboNode*> elements = ElementChildren(pNode);
    Require(elements.size() == 1 && elements[0]->v.element.tag == tag, "one element where the page has one");
    return elements[0];
}

std::string TextOf(const GumboNode* pNode)
{
    std::string strText;
    AppendText(pNode, strText);
    return strText;
}

// The module's style rules and start call hold the placeholder $ID$ where the page holds the
// object's name, so it is filled in before the two are compared.
std::u16string Named(std::u16string strText)
{
    ReplaceAll(strText, u"$ID$", g_strObjectName);
    return strText;
}

void RequireSoundPage(CHostedMenu& menu)
{
    CExtensionInterface& object = menu.Object();
    CPageInputs inputs;
    inputs.m_strObjectName = g_strObjectName;
    inputs.m_BreakpointWidths = {768, 480};
    // The page text is kept in a variable because the parse tree holds pointers into the buffer it
    // was parsed from, so the buffer has to outlive the tree.
    const std::string strPage = Utf16ToUtf8(AssemblePage(object, inputs));
    GumboOutput* pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, strPage.data(), strPage.size());
    const GumboNode* pHtml = pOutput->root;
    const std::vector<const GumboNode*> halves = ElementChildren(pHtml);
    Require(halves.size() == 2 && halves[0]->v.element.tag == GUMBO_TAG_HEAD &&
                halves[1]->v.element.tag == GUMBO_TAG_BODY,
            "a page of a head and a body");

    size_t nStyles = 0;
    for (const GumboNode* pElement : ElementChildren(halves[0], true)) {
        const GumboTag tag = pElement->v.element.tag;
        Require(tag == GUMBO_TAG_META || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_SCRIPT ||
                    tag == GUMBO_TAG_LINK,
                "the head holds only the page's own elements");
        if (tag == GUMBO_TAG_STYLE) {
            ++nStyles;
            // Were the rules to hold something that ends the element early, the parser would cut
            // its text there and the full rules would not be found in it. A search is used, not a
            // comparison, so the element may hold more than these rules.
            Require(TextOf(pElement).find(AsParsed(Named(object.GetCSS()))) != std::string::npos,
                    "the style rules stay inside their style element");
        }
    }
    Require(nStyles == 1, "one style element");

    // Markup breaking out of the menu or its script would show up here as a further element or as
    // loose text, and both fail.
    const std::vector<const GumboNode*> body = ElementChildren(halves[1]);
    Require(body.size() == 2 && body[0]->v.element.tag == GUMBO_TAG_DIV && body[1]->v.element.tag == GUMBO_TAG_SCRIPT,
            "the body holds the menu and its start call");
    RequireOnlyAttributes(body[0], {"id", "class"});
    Require(TextOf(body[1]).find(AsParsed(Named(object.GetDocumentReadyScript()))) != std::string::npos,
            "the start call stays inside its script");
    // The expected items come from the block the module stores back, not from the input bytes, so
    // the page is measured against the menu as the module holds it.
    const std::vector<CItemRecord> items = ReadSettingsBlock(menu.StoreBlock()).m_Items;
    size_t nNext = 0;
    RequireItems(OnlyChild(body[0], GUMBO_TAG_UL), items, nNext, 0);
    Require(nNext == items.size(), "every item has its entry");
    // Comes last, since the node pointers and attribute views used above all point into this tree.
    gumbo_destroy_output(&kGumboDefaultOptions, pOutput);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this once at start-up, before the first input.
    FuzzedModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The input is taken as the settings block itself and wrapped in a project, so no bytes are
    // spent on a project file's frame. A block that gives no menu ends the run without a failure.
    std::optional<CHostedMenu> menu = OpenHostedMenu(ProjectOfBlock({pData, pData + nSize}), "fuzz input");
    // A menu of very many items takes long to parse back and says nothing new of its markup.
    if (menu && menu->Object().GetURLCount() <= 20000)
        RequireSoundPage(*menu);
    return 0;
}
