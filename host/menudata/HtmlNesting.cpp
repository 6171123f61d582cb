#include "host/menudata/HtmlNesting.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

bool IsLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The tokenizer's white space; a CR is read as a line feed before it.
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

bool IsOneOf(std::string_view strName, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), strName) != names.end();
}

bool IsVoid(std::string_view strName)
{
    return IsOneOf(strName, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input",
                             "keygen", "link", "meta", "param", "source", "track", "wbr", "image"});
}

// Start tags that close an open <p>, as the tree builder does.
bool ClosesParagraph(std::string_view strName)
{
    return IsOneOf(strName,
                   {"address", "article", "aside",    "blockquote", "center", "details", "dialog",    "dir",
                    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",      "h1",
                    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup",    "hr",
                    "li",      "main",    "menu",     "nav",        "ol",     "p",       "pre",       "section",
                    "summary", "table",   "ul",       "dd",         "dt",     "listing", "plaintext", "xmp"});
}

// Start tags that end SVG or MathML content: the tree builder closes the foreign elements first.
bool BreaksOutOfForeignContent(std::string_view strName)
{
    return IsOneOf(strName,
                   {"b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
                    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
                    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
                    "small", "span",  "strong",     "strike", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"});
}

// How the tokenizer reads what follows a start tag that the tree builder takes as HTML.
enum class EContent { Markup, RawText, Rcdata, ScriptData, Plaintext };

EContent ContentOf(std::string_view strName)
{
    if (strName == "script")
        return EContent::ScriptData;
    if (IsOneOf(strName, {"style", "xmp", "iframe", "noembed", "noframes"}))
        return EContent::RawText;
    if (strName == "title" || strName == "textarea")
        return EContent::Rcdata;
    return strName == "plaintext" ? EContent::Plaintext : EContent::Markup;
}

enum class ENamespace { Html, Svg, MathMl };

struct COpenElement {
    std::string strName;
    ENamespace eNamespace;
    bool bHtmlIntegration;  // SVG foreignObject, desc, title; MathML annotation-xml for HTML
    bool bTextIntegration;  // MathML mi, mo, mn, ms, mtext
};

// A start or end tag as the tokenizer reads it.
struct CTag {
    std::string strName;
    bool bSelfClosing = false;
    bool bFontAttribute = false;  // color, face or size: a <font> that breaks out of foreign content
    bool bHtmlEncoding = false;   // encoding text/html or application/xhtml+xml, for annotation-xml
};

class CNestingScanner {
public:
    CNestingScanner(std::string_view strHtml, const CHtmlNestingLimits& limits) : m_strHtml(strHtml), m_Limits(limits)
    {
    }

    // Returns false as soon as the depth, the attributes of a tag or the work pass their limit.
    bool Scan()
    {
        const size_t nSize = m_strHtml.size();
        for (size_t i = 0; i < nSize;) {
            const char* pFound = static_cast<const char*>(std::memchr(m_strHtml.data() + i, '<', nSize - i));
            if (!pFound)
                break;
            i = static_cast<size_t>(pFound - m_strHtml.data()) + 1;
            if (i >= nSize)
                break;
            const char ch = m_strHtml[i];
            if (ch == '!') {
                i = SkipDeclaration(i + 1);
            } else if (ch == '?') {
                i = SkipPast(i, ">");
            } else if (ch == '/') {
                if (i + 1 < nSize && IsLetter(m_strHtml[i + 1])) {
                    CTag tag;
                    i = ReadTag(i + 1, tag);
                    if (m_bRefused)
                        return false;
                    EndTag(tag.strName);
                    if (m_nWork > m_Limits.m_nMaxWork)
                        return false;
                } else if (i + 1 < nSize && m_strHtml[i + 1] == '>') {
                    i += 2;  // "</>" is dropped
                } else if (i + 1 < nSize) {
                    i = SkipPast(i, ">");
                }
            } else if (IsLetter(ch)) {
                CTag tag;
                i = ReadTag(i, tag);
                if (m_bRefused)
                    return false;
                const EContent eContent = StartTag(tag);
                if (m_nMaxDepth > m_Limits.m_nMaxDepth || m_nWork > m_Limits.m_nMaxWork)
                    return false;
                i = SkipContent(i, eContent, tag.strName);
            }
        }
        return true;
    }

    uint64_t MaxDepth() const { return m_nMaxDepth; }
    bool TooManyAttributes() const { return m_bTooManyAttributes; }
    uint64_t MaxAttributes() const { return m_nMaxAttributes; }

private:
    size_t SkipPast(size_t i, std::string_view strEnd) const
    {
        const size_t nFound = m_strHtml.find(strEnd, i);
        return nFound == std::string_view::npos ? m_strHtml.size() : nFound + strEnd.size();
    }

    bool StartsNoCase(size_t i, std::string_view strWord) const
    {
        if (m_strHtml.size() - std::min(i, m_strHtml.size()) < strWord.size())
            return false;
        for (size_t n = 0; n < strWord.size(); ++n)
            if (Lower(m_strHtml[i + n]) != strWord[n])
                return false;
        return true;
    }

    // After "<!": a comment, a DOCTYPE, a CDATA section in foreign content, or a bogus comment.
    size_t SkipDeclaration(size_t i) const
    {
        if (m_strHtml.compare(i, 2, "--") == 0)
            return SkipComment(i + 2);
        if (m_strHtml.compare(i, 7, "[CDATA[") == 0 && !m_Open.empty() && m_Open.back().eNamespace != ENamespace::Html)
            return SkipPast(i + 7, "]]>");
        return SkipPast(i, ">");  // a DOCTYPE ends at its first ">" as a bogus comment does
    }

    // A comment ends at once as "<!-->" or "<!--->", else at the first "-->" or "--!>".
    size_t SkipComment(size_t i) const
    {
        if (m_strHtml.compare(i, 1, ">") == 0)
            return i + 1;
        if (m_strHtml.compare(i, 2, "->") == 0)
            return i + 2;
        for (;;) {
            const size_t nDashes = m_strHtml.find("--", i);
            if (nDashes == std::string_view::npos)
                return m_strHtml.size();
            if (m_strHtml.compare(nDashes + 2, 1, ">") == 0)
                return nDashes + 3;
            if (m_strHtml.compare(nDashes + 2, 2, "!>") == 0)
                return nDashes + 4;
            i = nDashes + 1;
        }
    }

    // Reads a tag from its name at i to just after its ">", attribute by attribute as the tokenizer
    // does (a quoted value may hold a ">"), and refuses it when it holds too many attributes: the
    // parser compares each with every one before it.
    size_t ReadTag(size_t i, CTag& tag)
    {
        const size_t nSize = m_strHtml.size();
        for (; i < nSize && !IsBlank(m_strHtml[i]) && m_strHtml[i] != '/' && m_strHtml[i] != '>'; ++i)
            tag.strName.push_back(Lower(m_strHtml[i]));
        const bool bNoteAttributes = tag.strName == "font" || tag.strName == "annotation-xml";
        uint64_t nAttributes = 0;
        std::string strAttribute;
        while (i < nSize) {
            const char ch = m_strHtml[i];
            if (IsBlank(ch)) {
                ++i;
            } else if (ch == '>') {
                return EndOfTag(i + 1, nAttributes);
            } else if (ch == '/') {
                ++i;
                if (i < nSize && m_strHtml[i] == '>') {
                    tag.bSelfClosing = true;
                    return EndOfTag(i + 1, nAttributes);
                }
            } else {
                if (++nAttributes > m_Limits.m_nMaxAttributes) {
                    m_nMaxAttributes = nAttributes;
                    m_bRefused = m_bTooManyAttributes = true;
                    return nSize;
                }
                // The name: its first character may be "=", the rest up to a blank, "/", ">" or "=".
                const size_t nNameStart = i++;
                while (i < nSize && !IsBlank(m_strHtml[i]) && m_strHtml[i] != '/' && m_strHtml[i] != '>' &&
                       m_strHtml[i] != '=')
                    ++i;
                if (bNoteAttributes)
                    strAttribute = LowerText(nNameStart, i);
                size_t nAfterName = i;
                while (nAfterName < nSize && IsBlank(m_strHtml[nAfterName]))
                    ++nAfterName;
                if (nAfterName >= nSize || m_strHtml[nAfterName] != '=') {
                    NoteAttribute(tag, strAttribute, bNoteAttributes, {});
                    i = nAfterName;
                    continue;
                }
                i = nAfterName + 1;
                while (i < nSize && IsBlank(m_strHtml[i]))
                    ++i;
                size_t nValueStart = i;
                size_t nValueEnd = i;
                if (i < nSize && (m_strHtml[i] == '"' || m_strHtml[i] == '\'')) {
                    const size_t nClose = m_strHtml.find(m_strHtml[i], i + 1);
                    nValueStart = i + 1;
                    nValueEnd = nClose == std::string_view::npos ? nSize : nClose;
                    i = nValueEnd + 1;  // what follows a quoted value starts the next attribute
                } else {
                    while (i < nSize && !IsBlank(m_strHtml[i]) && m_strHtml[i] != '>')
                        ++i;
                    nValueEnd = i;
                }
                NoteAttribute(tag, strAttribute, bNoteAttributes,
                              m_strHtml.substr(nValueStart, nValueEnd - nValueStart));
            }
        }
        return nSize;
    }

    // Counts the parser's comparisons of the tag's attributes, each with all before it.
    size_t EndOfTag(size_t i, uint64_t nAttributes)
    {
        m_nAttributeWork += nAttributes * (nAttributes - std::min<uint64_t>(nAttributes, 1)) / 2;
        if (m_nAttributeWork > m_Limits.m_nMaxAttributeWork)
            m_bRefused = m_bTooManyAttributes = true;
        return i;
    }

    std::string LowerText(size_t nBegin, size_t nEnd) const
    {
        std::string strText;
        for (size_t n = nBegin; n < nEnd; ++n)
            strText.push_back(Lower(m_strHtml[n]));
        return strText;
    }

    static void NoteAttribute(CTag& tag, const std::string& strName, bool bNote, std::string_view strValue)
    {
        if (!bNote)
            return;
        if (IsOneOf(strName, {"color", "face", "size"}))
            tag.bFontAttribute = true;
        std::string strLower;
        for (char ch : strValue)
            strLower.push_back(Lower(ch));
        if (strName == "encoding" && (strLower == "text/html" || strLower == "application/xhtml+xml"))
            tag.bHtmlEncoding = true;
    }

    // From just after a start tag to the next place where the tokenizer reads markup.
    size_t SkipContent(size_t i, EContent eContent, const std::string& strName) const
    {
        switch (eContent) {
        case EContent::Markup: return i;
        case EContent::RawText:
        case EContent::Rcdata: return FindEndTag(i, strName);
        case EContent::ScriptData: return SkipScriptData(i);
        case EContent::Plaintext: return m_strHtml.size();
        }
        return i;
    }

    // Whether "</NAME" at i ends the element: the name followed by a blank, "/" or ">".
    bool IsEndTagOf(size_t i, std::string_view strName) const
    {
        if (m_strHtml.compare(i, 2, "</") != 0 || !StartsNoCase(i + 2, strName))
            return false;
        const size_t nAfter = i + 2 + strName.size();
        return nAfter < m_strHtml.size() &&
               (IsBlank(m_strHtml[nAfter]) || m_strHtml[nAfter] == '/' || m_strHtml[nAfter] == '>');
    }

    size_t FindEndTag(size_t i, std::string_view strName) const
    {
        for (;;) {
            const size_t nFound = m_strHtml.find("</", i);
            if (nFound == std::string_view::npos)
                return m_strHtml.size();
            if (IsEndTagOf(nFound, strName))
                return nFound;
            i = nFound + 2;
        }
    }

    // A script's text ends at "</script", except where "<!--" has escaped it and a "<script" inside
    // the escape has escaped it twice, until "</script" or "-->" undoes that.
    size_t SkipScriptData(size_t i) const
    {
        enum class EState { Data, Escaped, DoubleEscaped };
        EState eState = EState::Data;
        const size_t nSize = m_strHtml.size();
        while (i < nSize) {
            const char ch = m_strHtml[i];
            if (ch == '-' && eState != EState::Data && m_strHtml.compare(i, 3, "-->") == 0) {
                eState = EState::Data;
                i += 3;
            } else if (ch != '<') {
                ++i;
            } else if (eState != EState::DoubleEscaped && IsEndTagOf(i, "script")) {
                return i;
            } else if (eState == EState::Data && m_strHtml.compare(i, 4, "<!--") == 0) {
                // "<!--" leaves the state at its last two dashes, so "<!-->" escapes nothing.
                eState = EState::Escaped;
                i += 2;
            } else if (eState == EState::Escaped && IsScriptWordAfter(i + 1)) {
                eState = EState::DoubleEscaped;
                i += 7;
            } else if (eState == EState::DoubleEscaped && m_strHtml.compare(i, 2, "</") == 0 &&
                       IsScriptWordAfter(i + 2)) {
                eState = EState::Escaped;
                i += 8;
            } else {
                ++i;
            }
        }
        return nSize;
    }

    // "script" at i followed by a blank, "/" or ">".
    bool IsScriptWordAfter(size_t i) const
    {
        if (!StartsNoCase(i, "script") || i + 6 >= m_strHtml.size())
            return false;
        const char ch = m_strHtml[i + 6];
        return IsBlank(ch) || ch == '/' || ch == '>';
    }

    bool IsForeign(const COpenElement& element) const { return element.eNamespace != ENamespace::Html; }

    // Whether the tree builder takes a start tag by the rules of foreign content.
    bool TakesAsForeign(const CTag& tag) const
    {
        if (m_Open.empty() || !IsForeign(m_Open.back()))
            return false;
        const COpenElement& current = m_Open.back();
        if (current.bTextIntegration && tag.strName != "mglyph" && tag.strName != "malignmark")
            return false;
        if (current.eNamespace == ENamespace::MathMl && current.strName == "annotation-xml" && tag.strName == "svg")
            return false;
        return !current.bHtmlIntegration;
    }

    EContent StartTag(const CTag& tag)
    {
        while (TakesAsForeign(tag)) {
            if (!BreaksOutOfForeignContent(tag.strName) && (tag.strName != "font" || !tag.bFontAttribute)) {
                Push(tag, m_Open.back().eNamespace);
                if (tag.bSelfClosing)
                    PopTo(m_Open.size() - 1);
                return EContent::Markup;
            }
            while (!m_Open.empty() && IsForeign(m_Open.back()) && !m_Open.back().bHtmlIntegration &&
                   !m_Open.back().bTextIntegration)
                PopTo(m_Open.size() - 1);
        }
        return HtmlStartTag(tag);
    }

    EContent HtmlStartTag(const CTag& tag)
    {
        const std::string& strName = tag.strName;
        if (m_nOpenSelects > 0) {
            // In a select the tree builder drops every start tag but these.
            if (strName == "select" || strName == "input" || strName == "keygen" || strName == "textarea") {
                CloseRecent({"select"}, {});
                if (strName == "select" || m_nOpenSelects > 0)
                    return EContent::Markup;
            } else if (strName == "option" || strName == "optgroup") {
                CloseRecent({"option"}, {"select"});
                Push(tag, ENamespace::Html);
                return EContent::Markup;
            } else if (strName == "script" || strName == "template") {
                Push(tag, ENamespace::Html);
                return ContentOf(strName);
            } else {
                return EContent::Markup;
            }
        }
        if (ClosesParagraph(strName))
            CloseRecent({"p"},
                        {"button", "applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"});
        if (strName == "li")
            CloseRecent({"li"}, {"ul", "ol", "menu"}, true);
        else if (strName == "dt" || strName == "dd")
            CloseRecent({"dt", "dd"}, {"dl"}, true);
        else if (strName == "option" || strName == "optgroup")
            CloseRecent({"option"}, {"select"});
        else if (strName == "tr")
            CloseRecent({"tr"}, {"table"});
        else if (strName == "td" || strName == "th")
            CloseRecent({"td", "th"}, {"tr", "table"});
        else if (strName == "a" || strName == "nobr" || strName == "button")
            CloseRecent({strName}, {});
        if (strName == "svg" || strName == "math") {
            Push(tag, strName == "svg" ? ENamespace::Svg : ENamespace::MathMl);
            if (tag.bSelfClosing)
                PopTo(m_Open.size() - 1);
            return EContent::Markup;
        }
        if (IsVoid(strName))
            return EContent::Markup;
        // A "/>" does not close an HTML element: <div/> opens one.
        Push(tag, ENamespace::Html);
        return ContentOf(strName);
    }

    void Push(const CTag& tag, ENamespace eNamespace)
    {
        COpenElement element{tag.strName, eNamespace, false, false};
        if (eNamespace == ENamespace::Svg)
            element.bHtmlIntegration = IsOneOf(tag.strName, {"foreignobject", "desc", "title"});
        if (eNamespace == ENamespace::MathMl) {
            element.bHtmlIntegration = tag.strName == "annotation-xml" && tag.bHtmlEncoding;
            element.bTextIntegration = IsOneOf(tag.strName, {"mi", "mo", "mn", "ms", "mtext"});
        }
        if (eNamespace == ENamespace::Html) {
            ++m_HtmlOpenCount[tag.strName];
            if (tag.strName == "select")
                ++m_nOpenSelects;
        }
        m_Open.push_back(std::move(element));
        m_nMaxDepth = std::max<uint64_t>(m_nMaxDepth, m_Open.size());
        m_nWork += m_Open.size();
    }

    // Closes the nearest open HTML element of that name when one is among the few on top, not past a
    // stop or foreign content, as the tree builder's implied end tags do.
    // bStopAtSpecial: an element of the special kinds but address, div and p stops the search too.
    void CloseRecent(std::initializer_list<std::string_view> names, std::initializer_list<std::string_view> stops,
                     bool bStopAtSpecial = false)
    {
        constexpr size_t kLookBack = 64;
        for (size_t n = 0; n < std::min(kLookBack, m_Open.size()); ++n) {
            const COpenElement& open = m_Open[m_Open.size() - 1 - n];
            if (IsForeign(open) || IsOneOf(open.strName, stops))
                return;
            if (bStopAtSpecial && !IsOneOf(open.strName, names) && IsSpecial(open) &&
                !IsOneOf(open.strName, {"address", "div", "p"}))
                return;
            if (IsOneOf(open.strName, names)) {
                PopTo(m_Open.size() - 1 - n);
                return;
            }
        }
    }

    void EndTag(const std::string& strName)
    {
        // In foreign content the foreign elements on top close by name; below them the HTML rules hold.
        for (size_t n = m_Open.size(); n-- > 0 && IsForeign(m_Open[n]);) {
            ++m_nWork;
            if (m_Open[n].strName == strName) {
                PopTo(n);
                return;
            }
        }
        const auto found = m_HtmlOpenCount.find(strName);
        if (found == m_HtmlOpenCount.end() || found->second == 0)
            return;  // no HTML element of that name is open: the parser ignores it
        if (IsOneOf(strName, {"body", "html", "head"}))
            return;  // the tree builder changes its mode and leaves the elements open
        if (strName == "form") {
            // The form alone leaves the stack, wherever it stands.
            if (m_Open.back().strName == strName && !IsForeign(m_Open.back()))
                PopTo(m_Open.size() - 1);
            return;
        }
        // A block closes within its scope; any other element, a formatting one too, only when no
        // element of the special kinds stands above it, which the tree builder would leave open.
        const bool bTablePart = IsOneOf(strName, {"table", "caption", "tbody", "thead", "tfoot", "tr", "td", "th"});
        const bool bScoped = ClosesWithinScope(strName);
        for (size_t n = m_Open.size(); n-- > 0;) {
            ++m_nWork;
            const COpenElement& open = m_Open[n];
            if (!IsForeign(open) && open.strName == strName) {
                PopTo(n);
                return;
            }
            // A table's parts close within the table, whatever cells are open in it.
            const bool bEdge = bTablePart ? !IsForeign(open) && IsOneOf(open.strName, {"html", "table", "template"})
                               : bScoped  ? IsScopeEdge(open)
                                          : IsSpecial(open);
            if (bEdge)
                return;
        }
    }

    static bool ClosesWithinScope(std::string_view strName)
    {
        return IsOneOf(strName,
                       {"address", "article", "aside", "blockquote", "button",     "center",  "details", "dialog",
                        "dir",     "div",     "dl",    "fieldset",   "figcaption", "figure",  "footer",  "header",
                        "hgroup",  "listing", "main",  "menu",       "nav",        "ol",      "pre",     "section",
                        "summary", "ul",      "li",    "dd",         "dt",         "p",       "h1",      "h2",
                        "h3",      "h4",      "h5",    "h6",         "applet",     "marquee", "object",  "select"});
    }

    static bool IsForeignBoundary(const COpenElement& element)
    {
        return element.eNamespace == ENamespace::Svg
                   ? IsOneOf(element.strName, {"foreignobject", "desc", "title"})
                   : IsOneOf(element.strName, {"mi", "mo", "mn", "ms", "mtext", "annotation-xml"});
    }

    static bool IsScopeEdge(const COpenElement& element)
    {
        if (element.eNamespace != ENamespace::Html)
            return IsForeignBoundary(element);
        return IsOneOf(element.strName,
                       {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"});
    }

    static bool IsSpecial(const COpenElement& element)
    {
        if (element.eNamespace != ENamespace::Html)
            return IsForeignBoundary(element);
        return IsOneOf(element.strName,
                       {"address",    "applet",  "area",   "article", "aside",     "base",     "basefont", "bgsound",
                        "blockquote", "body",    "br",     "button",  "caption",   "center",   "col",      "colgroup",
                        "dd",         "details", "dir",    "div",     "dl",        "dt",       "embed",    "fieldset",
                        "figcaption", "figure",  "footer", "form",    "frame",     "frameset", "h1",       "h2",
                        "h3",         "h4",      "h5",     "h6",      "head",      "header",   "hgroup",   "hr",
                        "html",       "iframe",  "img",    "input",   "keygen",    "li",       "link",     "listing",
                        "main",       "marquee", "menu",   "meta",    "nav",       "noembed",  "noframes", "noscript",
                        "object",     "ol",      "p",      "param",   "plaintext", "pre",      "script",   "section",
                        "select",     "source",  "style",  "summary", "table",     "tbody",    "td",       "template",
                        "textarea",   "tfoot",   "th",     "thead",   "title",     "tr",       "track",    "ul",
                        "wbr",        "xmp"});
    }

    void PopTo(size_t nIndex)
    {
        while (m_Open.size() > nIndex) {
            const COpenElement& element = m_Open.back();
            if (!IsForeign(element)) {
                --m_HtmlOpenCount[element.strName];
                if (element.strName == "select")
                    --m_nOpenSelects;
            }
            m_Open.pop_back();
        }
    }

    std::string_view m_strHtml;
    const CHtmlNestingLimits& m_Limits;
    std::vector<COpenElement> m_Open;
    std::unordered_map<std::string, uint64_t> m_HtmlOpenCount;
    uint64_t m_nOpenSelects = 0;
    uint64_t m_nMaxDepth = 0;
    uint64_t m_nWork = 0;
    uint64_t m_nAttributeWork = 0;
    uint64_t m_nMaxAttributes = 0;
    bool m_bRefused = false;
    bool m_bTooManyAttributes = false;
};

}  // namespace

std::optional<CHtmlRefusal> CheckHtmlNesting(std::string_view strHtml, const CHtmlNestingLimits& limits)
{
    CNestingScanner scanner(strHtml, limits);
    if (scanner.Scan())
        return std::nullopt;
    if (scanner.TooManyAttributes() && scanner.MaxAttributes() > limits.m_nMaxAttributes)
        return CHtmlRefusal{"a tag of the page holds more than " + std::to_string(limits.m_nMaxAttributes) +
                                " attributes, too many to read",
                            false};
    if (scanner.TooManyAttributes())
        return CHtmlRefusal{"the page's tags hold too many attributes to be read in reasonable time", false};
    if (scanner.MaxDepth() > limits.m_nMaxDepth)
        return CHtmlRefusal{"the page nests its elements more than " + std::to_string(limits.m_nMaxDepth) +
                                " levels deep, too deep to read",
                            true};
    return CHtmlRefusal{"the page nests its elements too deeply, over too many tags, to be read in reasonable time",
                        true};
}
