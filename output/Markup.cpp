#include "Markup.h"

#include "LocalFiles.h"
#include "MarkupSinks.h"
#include "WideString.h"

#include <cstring>
#include <optional>

namespace Output {

namespace {

bool IsSurrogatePair(std::u16string_view strText, size_t nPos)
{
    return strText[nPos] >= 0xD800 && strText[nPos] <= 0xDBFF && nPos + 1 < strText.size() &&
           strText[nPos + 1] >= 0xDC00 && strText[nPos + 1] <= 0xDFFF;
}

bool IsPlainText(char16_t ch)
{
    return ch < 0x80 && ch != u'&' && ch != u'<' && ch != u'>';
}

// The empty link and the bare scheme the item dialog offers both lead nowhere.
bool LinksNowhere(std::u16string_view strURL)
{
    return strURL.empty() || (strURL.size() == 7 && EqualsNoCase(strURL, u"http://"));
}

template <typename TSink> void WriteIndent(TSink& sink, int32_t nDepth)
{
    if (nDepth > 0)
        sink.Repeat(static_cast<size_t>(nDepth) * 3, u' ');
}

template <typename TSink> void WriteCodePointReference(TSink& sink, char32_t cp)
{
    char16_t aDigits[10];
    size_t nStart = sizeof aDigits / sizeof aDigits[0];
    do {
        aDigits[--nStart] = static_cast<char16_t>(u'0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    sink.Append(u"&#");
    sink.Append(std::u16string_view(aDigits + nStart, sizeof aDigits / sizeof aDigits[0] - nStart));
    sink.Push(u';');
}

// Writes the encoded form of one character that needs it; returns how many code units it consumed.
template <typename TSink> size_t WriteEncoded(TSink& sink, std::u16string_view strText, size_t nPos)
{
    switch (strText[nPos]) {
    case u'&': sink.Append(u"&amp;"); return 1;
    case u'<': sink.Append(u"&lt;"); return 1;
    case u'>': sink.Append(u"&gt;"); return 1;
    default: break;
    }
    if (IsSurrogatePair(strText, nPos)) {
        WriteCodePointReference(sink, 0x10000 + ((char32_t(strText[nPos]) - 0xD800) << 10) +
                                          (char32_t(strText[nPos + 1]) - 0xDC00));
        return 2;
    }
    WriteCodePointReference(sink, strText[nPos]);
    return 1;
}

template <typename TSink> void WriteEntities(TSink& sink, std::u16string_view strText)
{
    for (size_t nPos = 0; nPos < strText.size();) {
        size_t nRun = nPos;
        while (nRun < strText.size() && IsPlainText(strText[nRun]))
            ++nRun;
        sink.Append(strText.substr(nPos, nRun - nPos));
        if (nRun == strText.size())
            return;
        nPos = nRun + WriteEncoded(sink, strText, nRun);
    }
}

// Each ASCII character of a caption as written: blank as "&nbsp;", "&", "<" and ">" as entities,
// every other one as itself. Characters above U+007F take the slow path.
struct CCaptionTable {
    struct CEntry {
        char16_t aText[8];
        size_t nLength;
    };
    CEntry aEntries[128] = {};

    constexpr CCaptionTable()
    {
        for (char16_t ch = 0; ch < 128; ++ch)
            aEntries[ch] = {{ch}, 1};
        aEntries[u' '] = {{u'&', u'n', u'b', u's', u'p', u';'}, 6};
        aEntries[u'&'] = {{u'&', u'a', u'm', u'p', u';'}, 5};
        aEntries[u'<'] = {{u'&', u'l', u't', u';'}, 4};
        aEntries[u'>'] = {{u'&', u'g', u't', u';'}, 4};
    }
};
constexpr CCaptionTable g_captionTable;
// What the last table entry of a caption may write beyond it; the end of the anchor always follows.
constexpr size_t g_nCaptionSlack = 7;

// AsciiCaptionLength one character at a time, for captions too short or too long to count in chunks.
std::optional<size_t> AsciiCaptionLengthPlainly(std::u16string_view strText)
{
    size_t nLength = 0;
    char16_t chAll = 0;
    for (char16_t ch : strText) {
        nLength += g_captionTable.aEntries[ch & 0x7F].nLength;
        chAll |= ch;
    }
    if (chAll >= 0x80)
        return std::nullopt;
    return nLength;
}

// Eight characters in one register; comparisons give all-ones lanes where they hold.
using CCharChunk = uint16_t __attribute__((vector_size(16)));
constexpr size_t g_nChunkChars = sizeof(CCharChunk) / sizeof(char16_t);

CCharChunk LoadChunk(const char16_t* pChars)
{
    CCharChunk chunk;
    std::memcpy(&chunk, pChars, sizeof chunk);
    return chunk;
}

constexpr CCharChunk Splat(uint16_t nValue)
{
    return CCharChunk{nValue, nValue, nValue, nValue, nValue, nValue, nValue, nValue};
}

// What the entities of a chunk's characters add to its length, lane by lane.
CCharChunk EntityExtra(CCharChunk chunk)
{
    const CCharChunk blanks = chunk == Splat(u' ');
    const CCharChunk ampersands = chunk == Splat(u'&');
    const CCharChunk brackets = (chunk == Splat(u'<')) | (chunk == Splat(u'>'));
    return (blanks & Splat(5)) + (ampersands & Splat(4)) + (brackets & Splat(3));
}

// The written length of an ASCII caption, or nothing when it has a character above U+007F. Both passes
// over the tree ask this for every caption, so it counts eight characters at a time: the last chunk
// is read back from the caption's end with the lanes already counted masked off. A lane gains at
// most 5 a chunk, so the 16-bit lanes cannot overflow within the 8192 chunks counted this way.
// Inlined so that the answer stays in registers.
[[gnu::always_inline]] inline std::optional<size_t> AsciiCaptionLength(std::u16string_view strText)
{
    constexpr size_t nMaxChunked = 8192 * g_nChunkChars;
    if (strText.size() < g_nChunkChars || strText.size() > nMaxChunked)
        return AsciiCaptionLengthPlainly(strText);
    CCharChunk extra = {};
    CCharChunk all = {};
    size_t nPos = 0;
    for (; nPos + g_nChunkChars <= strText.size(); nPos += g_nChunkChars) {
        const CCharChunk chunk = LoadChunk(strText.data() + nPos);
        extra += EntityExtra(chunk);
        all |= chunk;
    }
    if (nPos < strText.size()) {
        constexpr CCharChunk aLanes = {0, 1, 2, 3, 4, 5, 6, 7};
        const auto nCounted = static_cast<uint16_t>(g_nChunkChars - (strText.size() - nPos));
        const CCharChunk unseen = aLanes >= Splat(nCounted);
        const CCharChunk chunk = LoadChunk(strText.data() + strText.size() - g_nChunkChars) & unseen;
        extra += EntityExtra(chunk);
        all |= chunk;
    }
    size_t nLength = strText.size();
    uint16_t nAll = 0;
    for (size_t nLane = 0; nLane < g_nChunkChars; ++nLane) {
        nLength += extra[nLane];
        nAll |= all[nLane];
    }
    if (nAll >= 0x80)
        return std::nullopt;
    return nLength;
}

// Writes every character's whole table entry and moves on by its length, so that the loop has no
// branch that the blanks of a caption could mispredict; the tails of the entries land in the slack
// and are overwritten by what follows.
void WriteAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    for (char16_t ch : strText) {
        const CCaptionTable::CEntry& entry = g_captionTable.aEntries[ch];
        std::memcpy(pOut, entry.aText, sizeof entry.aText);
        pOut += entry.nLength;
    }
}

// The caption: entities encoded and then every blank as "&nbsp;", in one pass; the encoding writes
// no blanks itself, so the result is the same as encoding first and replacing after.
template <typename TSink> void WriteCaptionSlowly(TSink& sink, std::u16string_view strText)
{
    for (size_t nPos = 0; nPos < strText.size();) {
        size_t nRun = nPos;
        while (nRun < strText.size() && IsPlainText(strText[nRun]) && strText[nRun] != u' ')
            ++nRun;
        sink.Append(strText.substr(nPos, nRun - nPos));
        if (nRun == strText.size())
            return;
        if (strText[nRun] == u' ') {
            sink.Append(u"&nbsp;");
            nPos = nRun + 1;
        } else {
            nPos = nRun + WriteEncoded(sink, strText, nRun);
        }
    }
}

template <typename TSink> void WriteCaption(TSink& sink, std::u16string_view strText)
{
    const std::optional<size_t> nLength = AsciiCaptionLength(strText);
    if (!nLength) {
        WriteCaptionSlowly(sink, strText);
    } else if constexpr (TSink::s_bCounts) {
        sink.Add(*nLength);
    } else if constexpr (requires { sink.Claim(size_t(), size_t()); }) {
        if (char16_t* pOut = sink.Claim(*nLength, g_nCaptionSlack))
            WriteAsciiCaption(pOut, strText);
    } else {
        WriteCaptionSlowly(sink, strText);
    }
}

template <typename TSink> void WriteAttributeValue(TSink& sink, std::u16string_view strValue)
{
    size_t nQuote = strValue.find(u'"');
    if (nQuote == std::u16string_view::npos) {
        sink.Append(strValue);
        return;
    }
    for (; nQuote != std::u16string_view::npos; nQuote = strValue.find(u'"')) {
        sink.Append(strValue.substr(0, nQuote));
        sink.Append(u"&quot;");
        strValue.remove_prefix(nQuote + 1);
    }
    sink.Append(strValue);
}

template <typename TSink> void WriteAnchor(TSink& sink, const CMenuItem& item, CFolderList& folders)
{
    const std::u16string_view strURL = item.m_strURL.View();
    if (LinksNowhere(strURL)) {
        sink.Append(u"<a href=\"#\">");
        return;
    }
    sink.Append(u"<a href=\"");
    if (!IsLocalFileLink(strURL))
        WriteAttributeValue(sink, strURL);
    else
        WriteAttributeValue(sink, GetRealURL(strURL, folders));
    sink.Push(u'"');
    if (!item.m_strTarget.empty()) {
        sink.Append(u" target=\"");
        WriteAttributeValue(sink, item.m_strTarget.View());
        sink.Push(u'"');
    }
    sink.Push(u'>');
}

template <typename TSink> void WriteItem(TSink& sink, const CMenuItem& item, int32_t nDepth, CFolderList& folders)
{
    const bool bHasChildren = !item.m_Children.empty();
    WriteIndent(sink, nDepth);
    sink.Append(u"<li>");
    if (bHasChildren) {
        sink.Append(u"\r\n");
        WriteIndent(sink, nDepth);
    }
    WriteAnchor(sink, item, folders);
    if (!item.m_strIcon.empty()) {
        sink.Append(u"<i class=\"fa fa-");
        WriteAttributeValue(sink, item.m_strIcon.View());
        sink.Append(u" panel-icon\">&nbsp;</i>");
    }
    WriteCaption(sink, item.m_strText.View());
    sink.Append(u"</a>");
    // A leaf stays on one line; an item with sub-items closes its list and itself on lines of their own.
    if (bHasChildren) {
        sink.Append(u"\r\n");
        WriteIndent(sink, nDepth);
        sink.Append(u"<ul class=\"vantra-submenu\">\r\n");
        for (const CMenuItem& child : item.m_Children)
            WriteItem(sink, child, nDepth + 1, folders);
        WriteIndent(sink, nDepth);
        sink.Append(u"</ul>\r\n");
        WriteIndent(sink, nDepth);
    }
    sink.Append(u"</li>\r\n");
}

template <typename TSink> void WriteMenu(TSink& sink, const std::vector<CMenuItem>& items, CFolderList& folders)
{
    sink.Append(u"<div id=\"$ID$\" class=\"$ID$\">\r\n<ul class=\"vantra-menu\">\r\n");
    for (const CMenuItem& item : items)
        WriteItem(sink, item, 0, folders);
    sink.Append(u"</ul>\r\n</div>\r\n");
}

}  // namespace

std::u16string GetHtml(const std::vector<CMenuItem>& items, CFolderList& folders)
{
    std::u16string strOut;
    AppendMeasured(strOut, [&](auto& sink) { WriteMenu(sink, items, folders); });
    return strOut;
}

void BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth, CFolderList& folders)
{
    AppendMeasured(strOut, [&](auto& sink) { WriteItem(sink, item, nDepth, folders); });
}

std::u16string EncodeEntities(std::u16string_view strText)
{
    std::u16string strOut;
    CStringSink sink(strOut);
    WriteEntities(sink, strText);
    return strOut;
}

std::u16string Indent(int32_t nDepth)
{
    std::u16string strOut;
    CStringSink sink(strOut);
    WriteIndent(sink, nDepth);
    return strOut;
}

std::u16string GetRealURL(std::u16string_view strURL, CFolderList& folders)
{
    if (!IsLocalFileLink(strURL))
        return std::u16string(strURL);
    const size_t nSeparator = LastPathSeparator(strURL);
    if (nSeparator == std::u16string_view::npos || nSeparator < g_strFileScheme.size())
        return std::u16string(strURL);

    // The link begins with its folder part, so the whole of it gives way to the published folder.
    std::u16string strOut = u"./";
    const std::u16string strSub = GetPublishSubFolder(folders, strURL);
    if (!strSub.empty())
        strOut += LinkPathPart(strSub) + u"/";
    strOut += LinkPathPart(strURL.substr(nSeparator + 1));
    return strOut;
}

void AppendAttributeValue(std::u16string& strOut, std::u16string_view strValue)
{
    CStringSink sink(strOut);
    WriteAttributeValue(sink, strValue);
}

}  // namespace Output
