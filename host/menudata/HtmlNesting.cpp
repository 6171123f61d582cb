#include "HtmlNesting.h"

#include <algorithm>
#include <array>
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

bool IsOneOf(std::string_view strName, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), strName) != names.end();
}

bool IsVoid(std::string_view strName)
{
    return IsOneOf(strName, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
                             "input", "keygen", "link", "meta", "param", "source", "track", "wbr", "image"});
}

bool IsRawText(std::string_view strName)
{
    return IsOneOf(strName, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"});
}

// Start tags that close an open <p>, as the tree builder does.
bool ClosesParagraph(std::string_view strName)
{
    return IsOneOf(strName, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",
                             "div", "dl", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3",
                             "h4", "h5", "h6", "header", "hgroup", "hr", "li", "main", "menu", "nav", "ol", "p",
                             "pre", "section", "summary", "table", "ul", "dd", "dt", "listing", "plaintext"});
}

class CNestingScanner {
public:
    explicit CNestingScanner(std::string_view strHtml) : m_strHtml(strHtml) {}

    // Returns false as soon as the depth or the work passes its limit.
    bool Scan(const CHtmlNestingLimits& limits)
    {
        const size_t nSize = m_strHtml.size();
        for (size_t i = 0; i < nSize;) {
            const char* pFound = static_cast<const char*>(std::memchr(m_strHtml.data() + i, '<', nSize - i));
            if (!pFound)
                break;
            i = static_cast<size_t>(pFound - m_strHtml.data()) + 1;
            if (i >= nSize)
                break;
            if (m_strHtml.compare(i, 3, "!--") == 0) {
                i = SkipPast(i + 3, "-->");
            } else if (m_strHtml[i] == '!' || m_strHtml[i] == '?') {
                i = SkipPast(i, ">");
            } else if (m_strHtml[i] == '/' && i + 1 < nSize && IsLetter(m_strHtml[i + 1])) {
                const std::string strName = Name(i + 1);
                EndTag(strName);
                i = SkipPast(i, ">");
            } else if (IsLetter(m_strHtml[i])) {
                const std::string strName = Name(i);
                bool bSelfClosing = false;
                i = SkipTag(i + strName.size(), bSelfClosing);
                if (strName == "plaintext")
                    break;  // the rest of the page is text
                StartTag(strName, bSelfClosing);
                if (m_Open.size() > m_nMaxDepth)
                    m_nMaxDepth = m_Open.size();
                m_nWork += m_Open.size();
                if (m_nMaxDepth > limits.m_nMaxDepth || m_nWork > limits.m_nMaxWork)
                    return false;
                if (IsRawText(strName)) {
                    i = SkipRawText(i, strName);
                    EndTag(strName);
                }
            }
        }
        return true;
    }

    uint64_t MaxDepth() const { return m_nMaxDepth; }

private:
    std::string Name(size_t i) const
    {
        std::string strName;
        while (i < m_strHtml.size() && !std::strchr(" \t\n\f\r/>", m_strHtml[i]))
            strName.push_back(Lower(m_strHtml[i++]));
        return strName;
    }

    size_t SkipPast(size_t i, std::string_view strEnd) const
    {
        const size_t nFound = m_strHtml.find(strEnd, i);
        return nFound == std::string_view::npos ? m_strHtml.size() : nFound + strEnd.size();
    }

    // Past the attributes, whose quoted values may hold a ">", to just after the tag's end.
    size_t SkipTag(size_t i, bool& bSelfClosing) const
    {
        char chQuote = 0;
        for (; i < m_strHtml.size(); ++i) {
            const char ch = m_strHtml[i];
            if (chQuote) {
                if (ch == chQuote)
                    chQuote = 0;
            } else if ((ch == '"' || ch == '\'') && i > 0 && m_strHtml[i - 1] == '=') {
                chQuote = ch;
            } else if (ch == '>') {
                bSelfClosing = i > 0 && m_strHtml[i - 1] == '/';
                return i + 1;
            }
        }
        return i;
    }

    size_t SkipRawText(size_t i, const std::string& strName) const
    {
        for (;;) {
            const size_t nFound = m_strHtml.find("</", i);
            if (nFound == std::string_view::npos)
                return m_strHtml.size();
            if (Name(nFound + 2) == strName)
                return nFound;
            i = nFound + 2;
        }
    }

    // Closes the nearest open element of that name when one is among the few on top.
    void CloseRecent(std::initializer_list<std::string_view> names, std::initializer_list<std::string_view> stops)
    {
        constexpr size_t kLookBack = 64;
        for (size_t n = 0; n < std::min(kLookBack, m_Open.size()); ++n) {
            const std::string& strOpen = m_Open[m_Open.size() - 1 - n];
            if (IsOneOf(strOpen, stops))
                return;
            if (IsOneOf(strOpen, names)) {
                PopTo(m_Open.size() - 1 - n);
                return;
            }
        }
    }

    void StartTag(const std::string& strName, bool bSelfClosing)
    {
        if (ClosesParagraph(strName))
            CloseRecent({"p"}, {"button", "table", "td", "th"});
        if (strName == "li")
            CloseRecent({"li"}, {"ul", "ol", "menu"});
        else if (strName == "dt" || strName == "dd")
            CloseRecent({"dt", "dd"}, {"dl"});
        else if (strName == "option" || strName == "optgroup")
            CloseRecent({"option"}, {"select"});
        else if (strName == "tr")
            CloseRecent({"tr"}, {"table"});
        else if (strName == "td" || strName == "th")
            CloseRecent({"td", "th"}, {"tr", "table"});
        else if (strName == "a" || strName == "nobr" || strName == "button")
            CloseRecent({strName}, {});
        if (IsVoid(strName) || bSelfClosing)
            return;
        m_Open.push_back(strName);
        ++m_OpenCount[strName];
    }

    void EndTag(const std::string& strName)
    {
        const auto found = m_OpenCount.find(strName);
        if (found == m_OpenCount.end() || found->second == 0)
            return;  // nothing of that name is open: the parser ignores it
        for (size_t n = m_Open.size(); n-- > 0;) {
            if (m_Open[n] == strName) {
                PopTo(n);
                return;
            }
        }
    }

    void PopTo(size_t nIndex)
    {
        while (m_Open.size() > nIndex) {
            --m_OpenCount[m_Open.back()];
            m_Open.pop_back();
        }
    }

    std::string_view m_strHtml;
    std::vector<std::string> m_Open;
    std::unordered_map<std::string, uint64_t> m_OpenCount;
    uint64_t m_nMaxDepth = 0;
    uint64_t m_nWork = 0;
};

}  // namespace

std::optional<std::string> CheckHtmlNesting(std::string_view strHtml, const CHtmlNestingLimits& limits)
{
    CNestingScanner scanner(strHtml);
    if (scanner.Scan(limits))
        return std::nullopt;
    if (scanner.MaxDepth() > limits.m_nMaxDepth)
        return "the page nests its elements more than " + std::to_string(limits.m_nMaxDepth) +
               " levels deep, too deep to read";
    return "the page nests its elements too deeply, over too many tags, to be read in reasonable time";
}
