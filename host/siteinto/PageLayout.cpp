/*
 * Parses a page with Gumbo and records where the menu's pieces can go, as offsets into the page's
 * own bytes. ReadPageLayout checks the nesting, parses, and walks the tree once; CLayoutReader
 * collects marker comments and the first element that fits the selector. The insertion points come
 * last, because one of their fallbacks is the position of the place. Source pointers in the tree
 * point into the parsed UTF-8 text, which therefore has to stay alive and unchanged throughout.
 */
#include "host/siteinto/PageLayout.h"

#include "host/menudata/GumboArena.h"
#include "host/menudata/GumboTree.h"
#include "host/menudata/HtmlNesting.h"

#include <algorithm>
#include <cctype>

namespace {

// What the parser's tree of one page may take; a real page needs a small part of it.
constexpr size_t kParserBudget = size_t{3} << 30;

// Compares whole words, case-sensitively: "menu" is found in "top menu" but not in "menubar". An
// empty strClass matches nothing.
bool HasClass(const char* pszClasses, std::string_view strClass)
{
    const std::string_view strAll(pszClasses);
    size_t n = 0;
    while (n < strAll.size()) {
        while (n < strAll.size() && std::isspace(static_cast<unsigned char>(strAll[n])))
            ++n;
        size_t nEnd = n;
        while (nEnd < strAll.size() && !std::isspace(static_cast<unsigned char>(strAll[nEnd])))
            ++nEnd;
        if (nEnd > n && strAll.substr(n, nEnd - n) == strClass)
            return true;
        n = nEnd;
    }
    return false;
}

// The element's name in lower case, also for elements the parser does not know.
std::string TagName(const GumboElement& element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    // For an unknown element original_tag spans the whole tag, such as "<My-Nav class=x>". Gumbo
    // narrows the piece to "My-Nav" in place, so this works on a copy and leaves the element as it
    // was.
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    std::string strName(name.data ? name.data : "", name.data ? name.length : 0);
    for (char& ch : strName)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strName;
}

bool Matches(const GumboNode* pNode, const CPlaceSelector& selector)
{
    // v is a union, so v.element may be read only after this check. Gumbo gives <template> a node
    // type of its own, so such an element does not match.
    if (pNode->type != GUMBO_NODE_ELEMENT)
        return false;
    const GumboElement& element = pNode->v.element;
    switch (selector.m_eKind) {
    // The attribute's presence is enough; its value is not looked at.
    case CPlaceSelector::EKind::Marked: return gumbo_get_attribute(&element.attributes, g_pszPlaceAttribute) != nullptr;
    case CPlaceSelector::EKind::Id: {
        const GumboAttribute* pId = gumbo_get_attribute(&element.attributes, "id");
        return pId && selector.m_strValue == pId->value;
    }
    case CPlaceSelector::EKind::Class: {
        const GumboAttribute* pClass = gumbo_get_attribute(&element.attributes, "class");
        return pClass && HasClass(pClass->value, selector.m_strValue);
    }
    // TagName is in lower case, so a selector value with capitals would match no element.
    case CPlaceSelector::EKind::Name: return TagName(element) == selector.m_strValue;
    }
    return false;
}

class CLayoutReader {
public:
    CLayoutReader(const CPageText& text, const char* pBuffer, CPageLayout& layout)
        : m_Text(text), m_pBuffer(pBuffer), m_Layout(layout)
    {
    }

    // Takes a pointer into the parsed text, not null. In a converted page that starts with "é<b>",
    // the "<" is at byte 2 of the UTF-8 text but at byte 1 of the page.
    size_t Offset(const char* pAt) const { return m_Text.PageOffset(static_cast<size_t>(pAt - m_pBuffer)); }

    void NoteComment(const GumboNode* pNode)
    {
        const GumboText& comment = pNode->v.text;
        // An ordinary comment gives no marker and is passed over.
        std::optional<CMarker> marker = ReadMarkerComment(comment.text);
        if (!marker || !comment.original_text.data)
            return;
        // The parser's text of a comment also holds what it passed over just before it (a stray
        // "</>"); the comment itself begins at its "<!--".
        const std::string_view strText(comment.original_text.data, comment.original_text.length);
        const size_t nOpen = strText.find("<!--");
        marker->m_nStart = Offset(comment.original_text.data + (nOpen == std::string_view::npos ? 0 : nOpen));
        // The source text of a comment includes its "-->", so the marker ends just after it.
        marker->m_nEnd = Offset(comment.original_text.data + comment.original_text.length);
        m_Layout.m_Markers.push_back(std::move(*marker));
    }

    void NotePlace(const GumboNode* pNode)
    {
        const GumboElement& element = pNode->v.element;
        // Set before the checks, so an unfit first match still ends the search: its problem is
        // reported and no later match is tried.
        m_Layout.m_bHasPlace = true;
        // The parser adds elements that the markup only implies, such as a <tbody>. They have no
        // source text, hence no offsets to splice at.
        if (element.original_tag.length == 0) {
            m_Layout.m_strPlaceProblem = "its place, a <" + TagName(element) + "> element, is not written in the page";
            return;
        }
        m_Layout.m_nPlaceTagStart = Offset(element.original_tag.data);
        const std::string strName = TagName(element);
        if (IsUnfitPlace(strName))
            m_Layout.m_strPlaceProblem = "the menu cannot be the contents of its place, a <" + strName + "> element";
        else if (element.original_end_tag.length == 0)
            m_Layout.m_strPlaceProblem = "its place, a <" + strName + "> element, has no end tag";
        // The contents lie between the end of the start tag and the beginning of the end tag. With
        // no end tag the range is empty, and m_strPlaceProblem tells callers not to use it.
        m_Layout.m_nPlaceStart = Offset(element.original_tag.data + element.original_tag.length);
        m_Layout.m_nPlaceEnd =
            element.original_end_tag.length ? Offset(element.original_end_tag.data) : m_Layout.m_nPlaceStart;
    }

    // Before "</head>" when the page writes it; else before "<body"; else before the menu's place.
    void SetInsertions(const GumboNode* pRoot, size_t nPageSize)
    {
        // The parser supplies a head and a body even when the page writes neither, so finding the
        // node proves nothing. The length of its original tag tells whether the tag is in the
        // page.
        const GumboNode* pHead = nullptr;
        const GumboNode* pBody = nullptr;
        const GumboVector& children = pRoot->v.element.children;
        for (unsigned int n = 0; n < children.length; ++n) {
            const GumboNode* pChild = static_cast<const GumboNode*>(children.data[n]);
            if (pChild->type != GUMBO_NODE_ELEMENT)
                continue;
            if (pChild->v.element.tag == GUMBO_TAG_HEAD && !pHead)
                pHead = pChild;
            else if (pChild->v.element.tag == GUMBO_TAG_BODY && !pBody)
                pBody = pChild;
        }
        if (pHead && pHead->v.element.original_end_tag.length)
            m_Layout.m_nHeadEnd = Offset(pHead->v.element.original_end_tag.data);
        else if (pBody && pBody->v.element.original_tag.length)
            m_Layout.m_nHeadEnd = Offset(pBody->v.element.original_tag.data);
        else
            m_Layout.m_nHeadEnd = m_Layout.m_nPlaceTagStart;
        // Falls back from "</body>" to "</html>" and then to the end of the page, since HTML lets
        // both end tags be left out.
        if (pBody && pBody->v.element.original_end_tag.length)
            m_Layout.m_nBodyEnd = Offset(pBody->v.element.original_end_tag.data);
        else if (pRoot->v.element.original_end_tag.length)
            m_Layout.m_nBodyEnd = Offset(pRoot->v.element.original_end_tag.data);
        else
            m_Layout.m_nBodyEnd = nPageSize;
    }

private:
    const CPageText& m_Text;
    const char* m_pBuffer;
    CPageLayout& m_Layout;
};

}  // namespace

std::optional<std::string> ReadPageLayout(const CPageText& text, const CPlaceSelector& selector, CPageLayout& layout)
{
    // Done before parsing, so a page nested too deeply is refused without building its tree.
    if (const std::optional<CHtmlRefusal> refusal = CheckHtmlNesting(text.m_strUtf8))
        return refusal->m_strWhat;
    CGumboArena arena(kParserBudget);
    const GumboOutput* pOutput = arena.Parse(text.m_strUtf8);
    // No output is taken to mean that the budget ran out; shifting it by 20 gives the 3072 MiB
    // named in the message.
    if (!pOutput)
        return "the page needs more than " + std::to_string(kParserBudget >> 20) +
               " MiB to read, more than vantra gives it";
    CLayoutReader reader(text, text.m_strUtf8.data(), layout);
    // A stack of its own in place of recursion keeps a deep tree from using up the call stack.
    std::vector<const GumboNode*> stack{pOutput->document};
    while (!stack.empty()) {
        const GumboNode* pNode = stack.back();
        stack.pop_back();
        if (pNode->type == GUMBO_NODE_COMMENT)
            reader.NoteComment(pNode);
        else if (!layout.m_bHasPlace && Matches(pNode, selector))
            reader.NotePlace(pNode);
        if (const GumboVector* pChildren = ChildrenOf(pNode))
            for (unsigned int n = pChildren->length; n-- > 0;)
                stack.push_back(static_cast<const GumboNode*>(pChildren->data[n]));
    }
    // The parser moves some nodes (a comment after </body> into the body); markers go by page order.
    std::sort(layout.m_Markers.begin(), layout.m_Markers.end(),
              [](const CMarker& left, const CMarker& right) { return left.m_nStart < right.m_nStart; });
    // The parsed size is mapped as well, because the page can be longer by its byte order mark or
    // shorter than its UTF-8 form.
    reader.SetInsertions(pOutput->root, text.PageOffset(text.m_strUtf8.size()));
    return std::nullopt;
}
