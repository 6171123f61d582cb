/*
 * Turns the store's text into a document of keys and lines, and back. The parser takes one line at
 * a time and tries it as a key, then as a value of the current key, and otherwise keeps its bytes.
 * Quote and Unquote are inverses, so a value's UTF-16 units survive the trip through UTF-8, lone
 * surrogates included. Key lookups go through a hash of the lower-cased path, which AddKey keeps
 * in step with the list of keys.
 */
#include "platform/UserStoreFormat.h"

#include "platform/WideString.h"

#include <optional>

namespace {

bool IsSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDFFF;
}

void AppendHexUnit(std::string& strOut, char16_t ch)
{
    static const char g_szHex[] = "0123456789ABCDEF";
    strOut += "\\u";
    for (int nShift = 12; nShift >= 0; nShift -= 4)
        strOut += g_szHex[(ch >> nShift) & 0xF];
}

std::string Quote(std::u16string_view strText)
{
    // Plain runs are converted in one piece and escapes put between them. For a, tab, b the loop
    // flushes "a", adds \t and sets nPlainStart to 2; the last flush adds "b".
    std::string strOut = "\"";
    size_t nPlainStart = 0;
    auto flushPlain = [&](size_t nEnd) { strOut += Utf16ToUtf8(strText.substr(nPlainStart, nEnd - nPlainStart)); };
    for (size_t i = 0; i < strText.size(); ++i) {
        const char16_t ch = strText[i];
        // A whole surrogate pair stays in the plain run, so that both halves reach the UTF-8
        // conversion together.
        const bool bPair = ch >= 0xD800 && ch <= 0xDBFF && i + 1 < strText.size() && strText[i + 1] >= 0xDC00 &&
                           strText[i + 1] <= 0xDFFF;
        if (bPair) {
            ++i;
            continue;
        }
        const char* szShort = ch == u'\\'   ? "\\\\"
                              : ch == u'"'  ? "\\\""
                              : ch == u'\n' ? "\\n"
                              : ch == u'\r' ? "\\r"
                              : ch == u'\t' ? "\\t"
                                            : nullptr;
        // A lone surrogate needs the hex form because Utf16ToUtf8 would turn it into U+FFFD. Line
        // breaks are escaped above, since the parser splits the text at line feeds.
        const bool bHex = szShort == nullptr && (ch < 0x20 || ch == 0x7F || IsSurrogate(ch));
        if (szShort == nullptr && !bHex)
            continue;
        flushPlain(i);
        if (szShort != nullptr)
            strOut += szShort;
        else
            AppendHexUnit(strOut, ch);
        nPlainStart = i + 1;
    }
    flushPlain(strText.size());
    return strOut + "\"";
}

// Reads a quoted text at nPos, leaving nPos after its closing quote; nothing when it is not one.
std::optional<std::u16string> Unquote(std::string_view strLine, size_t& nPos)
{
    if (nPos >= strLine.size() || strLine[nPos] != '"')
        return std::nullopt;
    std::u16string strText;
    size_t nPlainStart = ++nPos;
    auto flushPlain = [&](size_t nEnd) { strText += Utf8ToUtf16(strLine.substr(nPlainStart, nEnd - nPlainStart)); };
    // Scanning by byte is sound because a quote or backslash byte does not occur inside a
    // multi-byte UTF-8 sequence.
    while (nPos < strLine.size()) {
        const char ch = strLine[nPos];
        if (ch == '"') {
            flushPlain(nPos);
            ++nPos;
            return strText;
        }
        if (ch != '\\') {
            ++nPos;
            continue;
        }
        flushPlain(nPos);
        if (nPos + 1 >= strLine.size())
            return std::nullopt;
        const char chEscape = strLine[nPos + 1];
        nPos += 2;
        switch (chEscape) {
        case '\\': strText += u'\\'; break;
        case '"': strText += u'"'; break;
        case 'n': strText += u'\n'; break;
        case 'r': strText += u'\r'; break;
        case 't': strText += u'\t'; break;
        case 'u': {
            if (nPos + 4 > strLine.size())
                return std::nullopt;
            int nUnit = 0;
            for (size_t i = 0; i < 4; ++i) {
                const int nDigit = HexDigitValue(static_cast<unsigned char>(strLine[nPos + i]));
                if (nDigit < 0)
                    return std::nullopt;
                nUnit = nUnit * 16 + nDigit;
            }
            // One code unit is added as it is, so a pair written as two escapes joins up again in
            // strText.
            strText += static_cast<char16_t>(nUnit);
            nPos += 4;
            break;
        }
        default: return std::nullopt;
        }
        nPlainStart = nPos;
    }
    // The line ended without a closing quote.
    return std::nullopt;
}

bool IsValidUtf8(std::string_view strText)
{
    // Malformed bytes decode to U+FFFD and come back as different bytes, so the comparison fails.
    // A U+FFFD really present in the text comes back the same and passes.
    return Utf16ToUtf8(Utf8ToUtf16(strText)) == strText;
}

// A value line, when it is well-formed UTF-8 throughout; any other line is kept byte for byte.
std::optional<CStoreValue> ParseValueLine(std::string_view strLine)
{
    if (!IsValidUtf8(strLine))
        return std::nullopt;
    size_t nPos = 0;
    std::optional<std::u16string> strName = Unquote(strLine, nPos);
    // The equals sign must follow the quote directly; a blank before it makes this a line kept as
    // read.
    if (!strName || nPos >= strLine.size() || strLine[nPos] != '=')
        return std::nullopt;
    ++nPos;
    std::optional<std::u16string> strValue = Unquote(strLine, nPos);
    // Text after the closing quote would be lost on writing, so such a line is not taken as a
    // value.
    if (!strValue || nPos != strLine.size())
        return std::nullopt;
    return CStoreValue{std::move(*strName), std::move(*strValue)};
}

std::optional<std::u16string> ParseKeyLine(std::string_view strLine)
{
    // The length test comes first because front and back need a non-empty text. "[]" gets past it
    // and is refused below for its empty path.
    if (strLine.size() < 2 || strLine.front() != '[' || strLine.back() != ']')
        return std::nullopt;
    const std::string_view strInner = strLine.substr(1, strLine.size() - 2);
    std::u16string strPath = Utf8ToUtf16(strInner);
    if (!IsValidUtf8(strInner) || !IsStorableKeyPath(strPath))
        return std::nullopt;
    return strPath;
}

}  // namespace

bool IsStorableKeyPath(std::u16string_view strPath)
{
    return !strPath.empty() && strPath.find_first_of(u"\r\n]") == std::u16string_view::npos;
}

namespace {

uint64_t PathHash(std::u16string_view strPath)
{
    // Paths that EqualsNoCase holds equal must hash alike; both sides lower their text with the
    // same mapping.
    return std::hash<std::u16string>()(MakeLower(strPath));
}

}  // namespace

const CStoreKey* CUserStoreDocument::FindKey(std::u16string_view strPath) const
{
    // The hash narrows the search and the comparison decides, so two paths with one hash are not
    // confused. The pointer returned holds until a key is added, which may move m_Keys.
    const size_t nPlace =
        m_KeyAt.Find(PathHash(strPath), [&](size_t n) { return EqualsNoCase(m_Keys[n].strPath, strPath); });
    return nPlace == CHashedPlaces::npos ? nullptr : &m_Keys[nPlace];
}

const CStoreValue* CUserStoreDocument::FindValue(std::u16string_view strPath, std::u16string_view strName) const
{
    const CStoreKey* pKey = FindKey(strPath);
    if (pKey == nullptr)
        return nullptr;
    // The first match wins when a name is stored twice, and SetValue changes that same one.
    for (const CStoreLine& line : pKey->lines) {
        const auto* pValue = std::get_if<CStoreValue>(&line);
        if (pValue != nullptr && EqualsNoCase(pValue->strName, strName))
            return pValue;
    }
    return nullptr;
}

CStoreKey& CUserStoreDocument::AddKey(std::u16string_view strPath)
{
    const uint64_t nHash = PathHash(strPath);
    const size_t nPlace = m_KeyAt.Find(nHash, [&](size_t n) { return EqualsNoCase(m_Keys[n].strPath, strPath); });
    if (nPlace != CHashedPlaces::npos)
        return m_Keys[nPlace];
    // The size before push_back is the new key's index, so the two lines must keep this order. A
    // key put into m_Keys by other means would not be found by its path.
    m_KeyAt.Add(nHash, m_Keys.size());
    m_Keys.push_back({std::u16string(strPath), {}});
    return m_Keys.back();
}

void CUserStoreDocument::SetValue(std::u16string_view strPath, std::u16string_view strName,
                                  std::u16string_view strValue)
{
    if (const CStoreValue* pValue = FindValue(strPath, strName)) {
        // The value belongs to this document, which is not const here, so casting away the const
        // that FindValue adds is allowed.
        const_cast<CStoreValue*>(pValue)->strValue = strValue;
        return;
    }
    AddKey(strPath).lines.emplace_back(CStoreValue{std::u16string(strName), std::u16string(strValue)});
}

CUserStoreDocument ParseUserStore(std::string_view strText)
{
    CUserStoreDocument document;
    CStoreKey* pKey = nullptr;
    while (!strText.empty()) {
        const size_t nEnd = strText.find('\n');
        const std::string_view strRaw = strText.substr(0, nEnd);
        // A last line without a line feed ends the loop here; a text that ends in one gives no
        // extra empty line.
        strText = nEnd == std::string_view::npos ? std::string_view() : strText.substr(nEnd + 1);
        // A line end of CR LF is read as LF; a line kept as it stands keeps its CR.
        std::string_view strLine = strRaw;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.remove_suffix(1);
        if (std::optional<std::u16string> strPath = ParseKeyLine(strLine)) {
            // A key written twice continues where it was first written.
            pKey = &document.AddKey(*strPath);
            continue;
        }
        // Before the first key even a well-formed value line goes to the preamble, as it has no
        // key to belong to.
        std::optional<CStoreValue> value = pKey ? ParseValueLine(strLine) : std::nullopt;
        if (value)
            pKey->lines.emplace_back(std::move(*value));
        else if (pKey != nullptr)
            pKey->lines.emplace_back(std::string(strRaw));
        else
            document.m_Preamble.emplace_back(strRaw);
    }
    return document;
}

std::string WriteUserStore(const CUserStoreDocument& document)
{
    // Each line gets a line feed, so a last line that lacked one gains it. Key and value lines
    // lose a CR before it, and sections of the same key come out as one.
    std::string strText;
    for (const std::string& strLine : document.m_Preamble)
        strText += strLine + "\n";
    for (const CStoreKey& key : document.m_Keys) {
        strText += "[" + Utf16ToUtf8(key.strPath) + "]\n";
        for (const CStoreLine& line : key.lines) {
            if (const auto* pValue = std::get_if<CStoreValue>(&line))
                strText += Quote(pValue->strName) + "=" + Quote(pValue->strValue) + "\n";
            else
                strText += std::get<std::string>(line) + "\n";
        }
    }
    return strText;
}
