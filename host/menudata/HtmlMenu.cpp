/*
 * Turns a nested HTML list into menu items. ReadHtmlMenu converts the page to UTF-8, checks its
 * nesting, parses it in an arena and picks the list; CListWriter then walks the entries depth
 * first and hands each to the block builder. For every entry ReadEntry gathers caption text, link,
 * icon and sub-lists. The walks use explicit stacks rather than recursion, since the page decides
 * how deep they go. Small losses become warnings with a position in the page, while problems that
 * stop the import are thrown as CHtmlMenuError.
 */
#include "host/menudata/HtmlMenu.h"

#include "host/menudata/GumboArena.h"
#include "host/menudata/GumboTree.h"
#include "host/menudata/HtmlNesting.h"
#include "host/menudata/LinkRules.h"
#include "host/menudata/TextEncoding.h"
#include "model/IconTable.h"

#include "platform/WideString.h"

#include <algorithm>

namespace {

// The node's data is a union, so the type must be tested before v.element is read.
bool IsElement(const GumboNode* pNode, GumboTag tag)
{
    return pNode->type == GUMBO_NODE_ELEMENT && pNode->v.element.tag == tag;
}

// Ordered lists count as sub-lists as well, although FindList starts only from a <ul>.
bool IsList(const GumboNode* pNode)
{
    return IsElement(pNode, GUMBO_TAG_UL) || IsElement(pNode, GUMBO_TAG_OL);
}

// Elements whose content a browser does not show as text.
bool IsHidden(const GumboNode* pNode)
{
    if (pNode->type == GUMBO_NODE_TEMPLATE)
        return true;
    if (pNode->type != GUMBO_NODE_ELEMENT)
        return false;
    const GumboTag tag = pNode->v.element.tag;
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT || tag == GUMBO_TAG_HEAD;
}

// Null means that the attribute is absent or the node is no plain element. The text belongs to the
// parser's tree and lives as long as that.
const char* AttributeOf(const GumboNode* pNode, const char* pszName)
{
    if (pNode->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    const GumboAttribute* pAttribute = gumbo_get_attribute(&pNode->v.element.attributes, pszName);
    return pAttribute ? pAttribute->value : nullptr;
}

// Pushes the node's children so that they come off the stack in document order.
template <typename T> void PushChildren(std::vector<T>& stack, const GumboNode* pNode, auto makeEntry)
{
    const GumboVector* pChildren = ChildrenOf(pNode);
    if (!pChildren)
        return;
    // The last child is pushed first. The test comes before the decrement, so the unsigned counter
    // ends the loop at zero and an empty vector is skipped.
    for (unsigned int n = pChildren->length; n-- > 0;)
        stack.push_back(makeEntry(static_cast<const GumboNode*>(pChildren->data[n])));
}

// The first node at or below pRoot, in document order, for which bMatch holds.
template <typename TMatch> const GumboNode* FindFirst(const GumboNode* pRoot, TMatch bMatch)
{
    std::vector<const GumboNode*> stack{pRoot};
    while (!stack.empty()) {
        const GumboNode* pNode = stack.back();
        stack.pop_back();
        // The match is tried before the hidden test: a hidden element can itself be found, but
        // nothing inside it is.
        if (bMatch(pNode))
            return pNode;
        if (!IsHidden(pNode))
            PushChildren(stack, pNode, [](const GumboNode* p) { return p; });
    }
    return nullptr;
}

// The entries of a list: its <li> elements, also those inside wrappers, but not those of a deeper entry.
void AppendEntries(const GumboNode* pList, std::vector<const GumboNode*>& entries)
{
    std::vector<const GumboNode*> stack;
    PushChildren(stack, pList, [](const GumboNode* p) { return p; });
    while (!stack.empty()) {
        const GumboNode* pNode = stack.back();
        stack.pop_back();
        // The walk stops at an <li>; the lists within it are found by ReadEntry. A <ul> placed
        // directly in another <ul> is treated as a wrapper, so its entries join the outer list.
        if (IsElement(pNode, GUMBO_TAG_LI))
            entries.push_back(pNode);
        else if (!IsHidden(pNode))
            PushChildren(stack, pNode, [](const GumboNode* p) { return p; });
    }
}

// A no-break space is not among these, so it stays in a caption and also keeps it from being
// empty.
bool IsAsciiWhitespace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

// Runs of blanks as one, none at either end: the text as a browser shows it.
std::string Collapsed(std::string_view strText)
{
    std::string strOut;
    // A blank is only noted, and written when another character follows. Blanks at the start meet
    // an empty strOut and those at the end have no follower, so " a \n b " becomes "a b".
    bool bBlank = false;
    for (const char ch : strText) {
        if (IsAsciiWhitespace(ch)) {
            bBlank = true;
            continue;
        }
        if (bBlank && !strOut.empty())
            strOut.push_back(' ');
        bBlank = false;
        strOut.push_back(ch);
    }
    return strOut;
}

// Font Awesome's classes that change how an icon is drawn rather than which icon it is.
bool IsIconModifier(std::string_view strName)
{
    static const char* const aModifiers[] = {"fw",
                                             "lg",
                                             "2x",
                                             "3x",
                                             "4x",
                                             "5x",
                                             "spin",
                                             "pulse",
                                             "border",
                                             "pull-left",
                                             "pull-right",
                                             "stack",
                                             "stack-1x",
                                             "stack-2x",
                                             "inverse",
                                             "rotate-90",
                                             "rotate-180",
                                             "rotate-270",
                                             "flip-horizontal",
                                             "flip-vertical",
                                             "li",
                                             "ul"};
    return std::find(std::begin(aModifiers), std::end(aModifiers), strName) != std::end(aModifiers);
}

bool IsKnownIcon(std::string_view strName)
{
    // Converted once, before the search, because the table holds its names in UTF-16.
    const std::u16string strName16 = Utf8ToUtf16(strName);
    return std::any_of(std::begin(g_IconTable), std::end(g_IconTable),
                       [&](const CIconEntry& entry) { return entry.strName == strName16; });
}

// What ReadEntry gathers about one <li>. The node pointers refer to the parser's tree and are
// valid only while its arena lives.
class CEntry {
public:
    std::string m_strText;      // all of the entry's own text
    std::string m_strLinkText;  // the text of its own link
    const GumboNode* m_pLink = nullptr;
    std::string m_strIcon;
    std::vector<std::string> m_UnknownIcons;
    std::vector<const GumboNode*> m_SubLists;

    // The link's text wins over the whole text: a link "Home" followed by "new" gives "Home". If
    // there is no link, or it holds only an icon, all of the entry's own text is used.
    std::string Caption() const
    {
        std::string strCaption = m_pLink ? Collapsed(m_strLinkText) : std::string();
        return strCaption.empty() ? Collapsed(m_strText) : strCaption;
    }
};

// Splits the class attribute at blanks and looks only at names that start with "fa-". In "fa fa-lg
// fa-home" the first lacks the prefix, the second is a modifier, and "home" becomes the icon if
// the table has it. The first known icon is kept and later known ones are passed over; unknown
// ones are collected with their prefix for the warnings.
void TakeIconClasses(const GumboNode* pNode, CEntry& entry)
{
    const char* pszClass = AttributeOf(pNode, "class");
    if (!pszClass)
        return;
    std::string_view strClasses(pszClass);
    while (!strClasses.empty()) {
        const size_t nStart = strClasses.find_first_not_of(" \t\n\f\r");
        if (nStart == std::string_view::npos)
            break;
        strClasses.remove_prefix(nStart);
        // The last class has no blank after it; npos is then clamped to the remaining length.
        const size_t nEnd = std::min(strClasses.find_first_of(" \t\n\f\r"), strClasses.size());
        const std::string_view strClass = strClasses.substr(0, nEnd);
        strClasses.remove_prefix(nEnd);
        if (!strClass.starts_with("fa-"))
            continue;
        const std::string_view strName = strClass.substr(3);
        if (IsIconModifier(strName))
            continue;
        if (!IsKnownIcon(strName))
            entry.m_UnknownIcons.emplace_back(strClass);
        else if (entry.m_strIcon.empty())
            entry.m_strIcon = strName;
    }
}

// What belongs to the entry itself: everything in it but its sub-lists.
CEntry ReadEntry(const GumboNode* pEntry)
{
    CEntry entry;
    // The stack does not know a node's parents, so each entry carries along whether it lies inside
    // the chosen link.
    struct CVisit {
        const GumboNode* pNode;
        bool bInLink;
    };
    std::vector<CVisit> stack;
    PushChildren(stack, pEntry, [](const GumboNode* p) { return CVisit{p, false}; });
    while (!stack.empty()) {
        const CVisit visit = stack.back();
        stack.pop_back();
        const GumboNode* pNode = visit.pNode;
        // Whitespace nodes count too, as they may be all that separates two words: <b>a</b>
        // <i>b</i> must give "a b", not "ab".
        if (pNode->type == GUMBO_NODE_TEXT || pNode->type == GUMBO_NODE_WHITESPACE || pNode->type == GUMBO_NODE_CDATA) {
            entry.m_strText += pNode->v.text.text;
            if (visit.bInLink)
                entry.m_strLinkText += pNode->v.text.text;
            continue;
        }
        // A sub-list is noted but not entered, which keeps the text, links and icons of deeper
        // entries out of this one.
        if (IsList(pNode)) {
            entry.m_SubLists.push_back(pNode);
            continue;
        }
        if (pNode->type != GUMBO_NODE_ELEMENT || IsHidden(pNode))
            continue;
        // A line break acts as a blank, so that "a<br>b" does not run together as "ab".
        if (IsElement(pNode, GUMBO_TAG_BR)) {
            entry.m_strText += ' ';
            if (visit.bInLink)
                entry.m_strLinkText += ' ';
        }
        bool bInLink = visit.bInLink;
        // Only the first <a> becomes the entry's link. The text of later ones still goes into
        // m_strText, but not into m_strLinkText.
        if (IsElement(pNode, GUMBO_TAG_A) && !entry.m_pLink) {
            entry.m_pLink = pNode;
            bInLink = true;
        }
        // The walk began with the children of the <li>, so icon classes on the <li> itself are not
        // read.
        TakeIconClasses(pNode, entry);
        PushChildren(stack, pNode, [bInLink](const GumboNode* p) { return CVisit{p, bInLink}; });
    }
    return entry;
}

// The position is read from v.element, so the node must be an element; the same holds for FailAt.
CHtmlMenuWarning WarningAt(const GumboNode* pNode, std::string strWhat)
{
    return {pNode->v.element.start_pos.line, pNode->v.element.start_pos.column, std::move(strWhat)};
}

[[noreturn]] void FailAt(const GumboNode* pNode, const std::string& strWhat)
{
    throw CHtmlMenuError(pNode->v.element.start_pos.line, pNode->v.element.start_pos.column, strWhat);
}

// Two searches, one inside the other: first the element with the id, then the first <ul> at or
// below it, so the id may sit on the list itself. Without an id the second search starts at the
// document.
const GumboNode* FindList(const GumboOutput* pOutput, const std::optional<std::string>& strID)
{
    const GumboNode* pStart = pOutput->document;
    if (strID) {
        pStart = FindFirst(pOutput->document, [&](const GumboNode* pNode) {
            const char* pszID = AttributeOf(pNode, "id");
            return pszID && *strID == pszID;
        });
        if (!pStart)
            throw CHtmlMenuError(0, 0, "no element has the id \"" + *strID + "\"");
    }
    const GumboNode* pList = FindFirst(pStart, [](const GumboNode* pNode) { return IsElement(pNode, GUMBO_TAG_UL); });
    if (!pList) {
        if (strID)
            FailAt(pStart, "no <ul> list at or inside the element with the id \"" + *strID + "\"");
        throw CHtmlMenuError(0, 0, "the page holds no <ul> list");
    }
    return pList;
}

// Holds only references, so the builder, the limits and the warnings must outlive it.
class CListWriter {
public:
    CListWriter(CBlockBuilder& writer, const CHtmlMenuLimits& limits, std::vector<CHtmlMenuWarning>& warnings)
        : m_Writer(writer), m_Limits(limits), m_Warnings(warnings)
    {
    }

    // The list's entries as items, depth first, with an explicit stack: lists may nest as deep as
    // the page nests them until the limit is met.
    size_t Write(const GumboNode* pList)
    {
        // One list being worked through: its entries and the index of the next one to read. The
        // bottom of the stack is the chosen list, and each level above it holds the children of
        // the item begun last below.
        struct CLevel {
            std::vector<const GumboNode*> entries;
            size_t nNext;
        };
        std::vector<CLevel> levels(1);
        AppendEntries(pList, levels[0].entries);
        levels[0].nNext = 0;
        size_t nTopLevel = 0;
        while (!levels.empty()) {
            CLevel& level = levels.back();
            // A finished level closes the item whose children it held. The bottom level belongs to
            // no item, so there is no EndItem for it.
            if (level.nNext == level.entries.size()) {
                levels.pop_back();
                if (!levels.empty())
                    m_Writer.EndItem();
                continue;
            }
            const GumboNode* pEntry = level.entries[level.nNext++];
            const int nDepth = static_cast<int>(levels.size()) - 1;
            CEntry entry = ReadEntry(pEntry);
            const std::string strCaption = entry.Caption();
            // Left out before BeginItem is called and before a level is pushed, so begin and end
            // stay paired. Its sub-lists are never read, and nothing below it becomes an item.
            if (strCaption.empty()) {
                m_Warnings.push_back(WarningAt(pEntry, std::string("an entry without text is left out") +
                                                           (entry.m_SubLists.empty() ? "" : ", with its sub-list")));
                continue;
            }
            // Depth counts from 0, so a limit of 3 allows depths 0, 1 and 2, and an entry at depth
            // 3 stops the import. Entries without text have been passed over by now and do not
            // trigger this.
            if (nDepth >= m_Limits.m_nMaxDepth)
                FailAt(pEntry, "the list nests deeper than " + std::to_string(m_Limits.m_nMaxDepth) +
                                   " levels, the most a menu holds");
            for (const std::string& strIcon : entry.m_UnknownIcons)
                m_Warnings.push_back(WarningAt(pEntry, "\"" + strIcon + "\" of the entry \"" + strCaption +
                                                           "\" is no icon a menu can show; it is left out"));
            WriteItem(entry, strCaption);
            nTopLevel += nDepth == 0 ? 1 : 0;
            // All sub-lists of an entry are joined into one list of children. The level is pushed
            // even when it is empty, because the next round then pops it and calls EndItem for
            // this item. The push may move the stack's storage, so the reference level must not be
            // used after it.
            CLevel children{{}, 0};
            for (const GumboNode* pSubList : entry.m_SubLists)
                AppendEntries(pSubList, children.entries);
            levels.push_back(std::move(children));
        }
        return nTopLevel;
    }

private:
    void WriteItem(const CEntry& entry, const std::string& strCaption)
    {
        const std::u16string strText = Utf8ToUtf16(strCaption);
        // The tree gives null for a missing attribute, which becomes an empty text below; an entry
        // without a link is written with both fields empty.
        const char* pszHref = entry.m_pLink ? AttributeOf(entry.m_pLink, "href") : nullptr;
        const char* pszTarget = entry.m_pLink ? AttributeOf(entry.m_pLink, "target") : nullptr;
        std::u16string strLink = Utf8ToUtf16(pszHref ? pszHref : "");
        if (const ELinkRisk eRisk = LinkRisk(strLink); eRisk != ELinkRisk::None) {
            // Someone else's page decides nothing about this machine: the entry stays, its link goes.
            m_Warnings.push_back(
                WarningAt(entry.m_pLink,
                          "the link of the entry \"" + strCaption + "\" is left out: \"" + std::string(pszHref) +
                              "\" would " +
                              (eRisk == ELinkRisk::Script ? "run script" : "publish a file of this machine") +
                              "; set it with vantra links or in the editor if it is meant"));
            strLink.clear();
        }
        // The name is the editor's second copy of the caption, which it sets for every item it adds.
        m_Writer.BeginItem(strText, strLink, Utf8ToUtf16(pszTarget ? pszTarget : ""), Utf8ToUtf16(entry.m_strIcon),
                           strText, 1);
    }

    CBlockBuilder& m_Writer;
    const CHtmlMenuLimits& m_Limits;
    std::vector<CHtmlMenuWarning>& m_Warnings;
};

}  // namespace

// Returns the warnings, and throws CHtmlMenuError when the import cannot go on. Items are written
// as they are read, so after an exception the builder may hold part of the menu with items still
// open.
std::vector<CHtmlMenuWarning> ReadHtmlMenu(std::string_view strPage, const std::optional<std::string>& strID,
                                           CBlockBuilder& writer, const CHtmlMenuLimits& limits)
{
    std::vector<CHtmlMenuWarning> warnings;
    bool bWindows1252 = false;
    const std::string strHtml = HtmlPageAsUtf8(strPage, bWindows1252);
    if (bWindows1252)
        warnings.push_back({0, 0, "the page is not UTF-8: it is read as Windows-1252"});
    // Checked on the text, before the parser builds a tree from it. The menu's own limit is added
    // to the message only when nesting was the reason.
    if (const std::optional<CHtmlRefusal> refusal = CheckHtmlNesting(strHtml)) {
        if (!refusal->m_bNesting)
            throw CHtmlMenuError(0, 0, refusal->m_strWhat);
        throw CHtmlMenuError(0, 0,
                             refusal->m_strWhat + "; a menu nests at most " + std::to_string(limits.m_nMaxDepth) +
                                 " levels");
    }
    // Must stay alive until the end of the function, as pOutput, pList and all nodes reached from
    // them lie in its memory.
    CGumboArena arena(limits.m_nMaxParserBytes);
    const GumboOutput* pOutput = arena.Parse(strHtml);
    if (!pOutput)
        throw CHtmlMenuError(0, 0,
                             "the page needs more than " + std::to_string(limits.m_nMaxParserBytes >> 20) +
                                 " MiB to read, more than vantra gives it");
    const GumboNode* pList = FindList(pOutput, strID);
    CListWriter listWriter(writer, limits, warnings);
    // Counting the top level is enough: a left-out entry takes its sub-lists with it, so without a
    // top-level item there is none at all.
    if (listWriter.Write(pList) == 0)
        FailAt(pList, "the list holds no entry with text; nothing is imported");
    return warnings;
}
