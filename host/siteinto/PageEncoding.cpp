/*
 * Works out a page's encoding from its leading bytes, then carries text both ways between that
 * encoding and Unicode. ReadPageEncoding looks for a byte order mark, then for a label in a <meta>
 * tag, and its answer is passed to the other functions. ParsablePageText turns page bytes into
 * UTF-8 for the parser and keeps what is needed to map offsets back. AppendInEncoding goes the
 * other way, writing UTF-16 text as page bytes and escaping what the encoding cannot hold. The
 * lookup tables are built once, on first use.
 */
#include "host/siteinto/PageEncoding.h"

#include "host/menudata/TextEncoding.h"
#include "platform/WideString.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <strings.h>

namespace {

constexpr size_t kPrescanBytes = 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Labels are compared byte for byte with what DeclaredLabel returns, which is in lower case, so an
// entry with a capital letter would never match.
constexpr std::string_view kUtf8Labels[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                                            "x-unicode20utf8",
                                            // A page cannot declare UTF-16 in its own bytes; browsers read UTF-8.
                                            "utf-16", "utf-16le", "utf-16be"};
// ASCII and Latin-1 labels belong here because browsers decode pages so labelled as Windows-1252.
constexpr std::string_view kWindows1252Labels[] = {"windows-1252",   "cp1252",     "x-cp1252",    "iso-8859-1",
                                                   "iso8859-1",      "iso_8859-1", "iso88591",    "iso_8859-1:1987",
                                                   "latin1",         "l1",         "ascii",       "us-ascii",
                                                   "ansi_x3.4-1968", "cp819",      "csisolatin1", "ibm819",
                                                   "iso-ir-100"};

std::string Lower(std::string_view strText)
{
    std::string strLower(strText);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes from 0x80 up become where char is signed.
    for (char& ch : strLower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strLower;
}

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

// Reads attributes of a tag from nAt up to its ">", as the prescan of browsers does.
class CTagAttributes {
public:
    CTagAttributes(std::string_view strText, size_t nAt) : m_strText(strText), m_nAt(nAt) {}

    // Gives one attribute per call, its name in lower case and its value as written, and returns
    // false at ">" or the end of the text. An attribute without "=" comes back with an empty
    // value. A stray "=" yields an empty name but is itself consumed, so a loop over Next still
    // ends.
    bool Next(std::string& strName, std::string& strValue)
    {
        strName.clear();
        strValue.clear();
        while (m_nAt < m_strText.size() && (IsSpace(m_strText[m_nAt]) || m_strText[m_nAt] == '/'))
            ++m_nAt;
        if (m_nAt >= m_strText.size() || m_strText[m_nAt] == '>')
            return false;
        while (m_nAt < m_strText.size() && !IsSpace(m_strText[m_nAt]) && m_strText[m_nAt] != '=' &&
               m_strText[m_nAt] != '>' && m_strText[m_nAt] != '/')
            strName += static_cast<char>(std::tolower(static_cast<unsigned char>(m_strText[m_nAt++])));
        SkipSpaces();
        if (m_nAt >= m_strText.size() || m_strText[m_nAt] != '=')
            return true;
        ++m_nAt;
        SkipSpaces();
        if (m_nAt < m_strText.size() && (m_strText[m_nAt] == '"' || m_strText[m_nAt] == '\'')) {
            const char chQuote = m_strText[m_nAt++];
            // Without a closing quote the value runs to the end of the text. m_nAt then becomes
            // size() + 1, which is why the checks in this class compare with < or >= and not with
            // ==.
            const size_t nEnd = std::min(m_strText.find(chQuote, m_nAt), m_strText.size());
            strValue = m_strText.substr(m_nAt, nEnd - m_nAt);
            m_nAt = nEnd + 1;
        } else {
            while (m_nAt < m_strText.size() && !IsSpace(m_strText[m_nAt]) && m_strText[m_nAt] != '>')
                strValue += m_strText[m_nAt++];
        }
        return true;
    }

private:
    void SkipSpaces()
    {
        while (m_nAt < m_strText.size() && IsSpace(m_strText[m_nAt]))
            ++m_nAt;
    }

    std::string_view m_strText;
    size_t m_nAt;
};

// The charset named by "text/html; charset=NAME".
std::string CharsetOfContent(std::string_view strContent)
{
    // For "text/html; charset=utf-8", "charset" is found at 11, so n starts at 18, on the "="; the
    // name begins at 19 and, with no delimiter after it, runs to the end. An opening quote is
    // skipped, and a closing one ends the name.
    const std::string strLower = Lower(strContent);
    const size_t nAt = strLower.find("charset");
    if (nAt == std::string::npos)
        return {};
    size_t n = nAt + 7;
    while (n < strLower.size() && IsSpace(strLower[n]))
        ++n;
    if (n >= strLower.size() || strLower[n] != '=')
        return {};
    ++n;
    while (n < strLower.size() && IsSpace(strLower[n]))
        ++n;
    if (n < strLower.size() && (strLower[n] == '"' || strLower[n] == '\''))
        ++n;
    const size_t nEnd = strLower.find_first_of(" \t\r\n\f;\"'", n);
    return strLower.substr(n, nEnd == std::string::npos ? std::string::npos : nEnd - n);
}

// The label that a <meta> element at nAt (just after "<meta") declares, if any.
std::string MetaCharset(std::string_view strText, size_t nAt)
{
    CTagAttributes attributes(strText, nAt);
    std::string strName;
    std::string strValue;
    std::string strCharset;
    std::string strContent;
    bool bContentType = false;
    // All attributes are read before deciding, because content may stand before http-equiv. The
    // first non-empty charset and the first non-empty content win, and a charset attribute
    // outranks the content form.
    while (attributes.Next(strName, strValue)) {
        if (strName == "charset" && strCharset.empty())
            strCharset = Lower(strValue);
        else if (strName == "http-equiv")
            bContentType = Lower(strValue) == "content-type";
        else if (strName == "content" && strContent.empty())
            strContent = strValue;
    }
    if (!strCharset.empty())
        return strCharset;
    // A content attribute counts only beside http-equiv="content-type"; otherwise a description
    // that mentions "charset=" would be taken for a declaration.
    return bContentType ? CharsetOfContent(strContent) : std::string();
}

// The charset label that the first 1024 bytes declare, trimmed and in lower case; empty for none.
std::string DeclaredLabel(std::string_view strPage)
{
    const std::string_view strHead = strPage.substr(0, kPrescanBytes);
    for (size_t n = strHead.find('<'); n != std::string_view::npos; n = strHead.find('<', n + 1)) {
        if (strHead.substr(n).starts_with("<!--")) {
            // Jumps to the "-->" so that a <meta> inside a comment is not read. A comment still
            // open at the end of the prescanned bytes ends the search with no label.
            n = strHead.find("-->", n + 4);
            if (n == std::string_view::npos)
                break;
            continue;
        }
        // The size check keeps strHead[n + 5] in range. The character after "<meta" must be a
        // blank or "/", so that "<metadata>" does not pass for a <meta>.
        if (n + 5 < strHead.size() && ::strncasecmp(strHead.data() + n, "<meta", 5) == 0 &&
            (IsSpace(strHead[n + 5]) || strHead[n + 5] == '/')) {
            std::string strLabel = MetaCharset(strHead, n + 5);
            while (!strLabel.empty() && IsSpace(strLabel.back()))
                strLabel.pop_back();
            // A <meta> without a label, such as one for the viewport, does not end the search; the
            // next "<" is tried.
            if (!strLabel.empty())
                return strLabel;
        }
    }
    return {};
}

bool IsOneOf(std::string_view strLabel, const auto& labels)
{
    return std::find(std::begin(labels), std::end(labels), strLabel) != std::end(labels);
}

// FirstInvalidUtf8 gives the end pointer when it finds nothing wrong, so empty and pure ASCII text
// count as UTF-8.
bool IsUtf8(std::string_view strBytes)
{
    const char* pEnd = strBytes.data() + strBytes.size();
    return FirstInvalidUtf8(strBytes.data(), pEnd) == pEnd;
}

// Each byte of Windows-1252 as UTF-8.
const std::array<std::string, 256>& Windows1252Table()
{
    // An entry's length is the number of UTF-8 bytes its character takes: one for "A", two for
    // 0xE9 (é), three for 0x80 (€). ParsablePageText relies on these lengths to fill its offset
    // map.
    static const std::array<std::string, 256> s_table = [] {
        std::array<std::string, 256> table;
        for (int n = 0; n < 256; ++n)
            table[static_cast<size_t>(n)] = Utf16ToUtf8(Windows1252ToUtf16(std::string(1, static_cast<char>(n))));
        return table;
    }();
    return s_table;
}

// The Windows-1252 byte of a character above ASCII, or 0 when the encoding has none.
uint8_t Windows1252Byte(char32_t cp)
{
    static const std::array<char16_t, 128> s_upper = [] {
        std::array<char16_t, 128> upper{};
        for (int n = 0; n < 128; ++n)
            upper[static_cast<size_t>(n)] = Windows1252ToUtf16(std::string(1, static_cast<char>(0x80 + n)))[0];
        return upper;
    }();
    // A search through the upper half of the code page: U+20AC is found at index 0 and gives 0x80.
    // Since results start at 0x80, 0 is free to mean that there is no such byte.
    for (size_t n = 0; n < s_upper.size(); ++n)
        if (s_upper[n] == cp)
            return static_cast<uint8_t>(0x80 + n);
    return 0;
}

void AppendHex(std::string& strOut, uint32_t nValue, size_t nMinDigits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string strDigits;
    // Pads with leading zeros up to nMinDigits: 0xE9 becomes "00E9" with a minimum of 4 and "E9"
    // with 1.
    while (nValue != 0 || strDigits.size() < nMinDigits) {
        strDigits.insert(strDigits.begin(), kDigits[nValue & 0xF]);
        nValue >>= 4;
    }
    strOut += strDigits;
}

void AppendEscaped(std::string& strOut, char32_t cp, ETextContext eContext)
{
    switch (eContext) {
    case ETextContext::Markup: strOut += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";"; break;
    case ETextContext::Style:
        strOut += '\\';
        AppendHex(strOut, cp, 1);
        // The blank ends the CSS escape; without it a following letter such as "a" would be read
        // as one more hex digit.
        strOut += ' ';
        break;
    case ETextContext::Script:
        if (cp >= 0x10000) {
            const uint32_t nValue = static_cast<uint32_t>(cp) - 0x10000;
            strOut += "\\u";
            AppendHex(strOut, 0xD800 + (nValue >> 10), 4);
            strOut += "\\u";
            AppendHex(strOut, 0xDC00 + (nValue & 0x3FF), 4);
        } else {
            strOut += "\\u";
            AppendHex(strOut, cp, 4);
        }
        break;
    }
}

}  // namespace

// Returns nothing on success and the reason otherwise; eEncoding is set only on success, so a
// caller must look at the result first.
std::optional<std::string> ReadPageEncoding(std::string_view strPage, EPageEncoding& eEncoding)
{
    if (strPage.starts_with("\xFF\xFE") || strPage.starts_with("\xFE\xFF"))
        return "the page is UTF-16, into which vantra does not write; save it as UTF-8";
    const bool bBom = strPage.starts_with(kUtf8Mark);
    // The byte order mark outranks any <meta>, so a page that starts with it is UTF-8 whatever
    // label it declares.
    const std::string strLabel = bBom ? std::string("utf-8") : DeclaredLabel(strPage);
    if (strLabel.empty())
        eEncoding = EPageEncoding::Undeclared;
    else if (IsOneOf(strLabel, kUtf8Labels))
        eEncoding = EPageEncoding::Utf8;
    else if (IsOneOf(strLabel, kWindows1252Labels))
        eEncoding = EPageEncoding::Windows1252;
    else
        return "the page declares the character set \"" + strLabel +
               "\"; vantra writes only into pages in UTF-8 or Windows-1252";
    return std::nullopt;
}

std::optional<std::string> InvalidBytesProblem(std::string_view strPage, EPageEncoding eEncoding)
{
    // An undeclared page is not refused for bad UTF-8, because ParsablePageText then reads it as
    // Windows-1252.
    if (eEncoding != EPageEncoding::Utf8)
        return std::nullopt;
    const char* pBad = FirstInvalidUtf8(strPage.data(), strPage.data() + strPage.size());
    if (pBad == strPage.data() + strPage.size())
        return std::nullopt;
    return "the page is declared UTF-8, but byte " + std::to_string(pBad - strPage.data()) + " is not UTF-8";
}

CPageText ParsablePageText(std::string_view strPage, EPageEncoding eEncoding)
{
    CPageText text;
    // Keeps Undeclared even when the bytes decide how the page is read, so that text written later
    // stays ASCII.
    text.m_eEncoding = eEncoding;
    if (eEncoding == EPageEncoding::Utf8 || (eEncoding == EPageEncoding::Undeclared && IsUtf8(strPage))) {
        // The mark is cut from the parsed text but its length is kept. PageOffset adds it back, so
        // parsed offset 0 is page offset 3 in a page with a mark.
        text.m_nMarkBytes = strPage.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
        text.m_strUtf8 = std::string(strPage.substr(text.m_nMarkBytes));
        return text;
    }
    const std::array<std::string, 256>& table = Windows1252Table();
    text.m_strUtf8.reserve(strPage.size() + strPage.size() / 8);
    text.m_Offsets.reserve(strPage.size() + strPage.size() / 8 + 1);
    for (size_t n = 0; n < strPage.size(); ++n) {
        const std::string& strChar = table[static_cast<unsigned char>(strPage[n])];
        text.m_strUtf8 += strChar;
        // Each UTF-8 byte points at the page byte it came from. The page bytes "a", 0xE9, "b"
        // become four bytes with offsets 0, 1, 1, 2, and the closing entry is 3.
        text.m_Offsets.insert(text.m_Offsets.end(), strChar.size(), static_cast<uint32_t>(n));
    }
    // The parser may point just past the last byte, and PageOffset indexes the map without a
    // check, so the end needs an entry too.
    text.m_Offsets.push_back(static_cast<uint32_t>(strPage.size()));
    return text;
}

void AppendInEncoding(std::string& strOut, std::u16string_view strText, EPageEncoding eEncoding, ETextContext eContext)
{
    for (size_t n = 0; n < strText.size(); ++n) {
        char32_t cp = strText[n];
        // Joins a surrogate pair into one code point and steps n over its second half: D83D DE00
        // gives U+1F600. Left apart, the halves would be encoded or escaped as two characters.
        if (cp >= 0xD800 && cp < 0xDC00 && n + 1 < strText.size() && strText[n + 1] >= 0xDC00 &&
            strText[n + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (strText[++n] - 0xDC00);
        // ASCII goes out unchanged in every encoding and context, "<" and quotes included;
        // escaping those for HTML, CSS or script is not done here.
        if (cp < 0x80) {
            strOut += static_cast<char>(cp);
        } else if (eEncoding == EPageEncoding::Utf8) {
            std::u16string strOne;
            AppendCodePoint(strOne, cp);
            strOut += Utf16ToUtf8(strOne);
        } else if (const uint8_t nByte = eEncoding == EPageEncoding::Windows1252 ? Windows1252Byte(cp) : 0) {
            strOut += static_cast<char>(nByte);
        } else {
            AppendEscaped(strOut, cp, eContext);
        }
    }
}
