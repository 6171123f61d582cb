#include "output/Markup.h"

#include "output/CaptionLength.h"
#include "output/CaptionWriter.h"
#include "output/LocalFiles.h"
#include "output/MarkupSinks.h"
#include "output/ShortLink.h"
#include "platform/WideString.h"

#include <algorithm>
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
[[gnu::always_inline]] inline bool LinksNowhere(std::u16string_view strURL)
{
    return strURL.empty() || (strURL.size() == 7 && EqualsNoCase(strURL, u"http://"));
}

// Deeper levels are indented no further: the page means the same, and its size stays proportional to
// the items rather than to items times depth.
[[gnu::always_inline]] inline size_t IndentLength(int32_t nDepth)
{
    return nDepth > 0 ? static_cast<size_t>(std::min(nDepth, g_nMaxIndentDepth)) * 3 : 0;
}

// A rare path out of line. The sink goes there and back by value, so that the common path keeps it
// in registers.
template <typename TSink, typename TWrite> [[gnu::noinline]] TSink WriteApart(TSink sink, const TWrite& write)
{
    write(sink);
    return sink;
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

template <typename TSink> void WriteCaption(TSink& sink, const CCompactString& strCaption)
{
    bool bReadPastEnd = false;
    const std::u16string_view strText = strCaption.ViewForBlockCopy(bReadPastEnd);
    const bool bShort = IsShortCaption(strText, bReadPastEnd ? CCompactString::kReadPastEnd : 0);
    auto slowly = [strText](auto& apart) { WriteCaptionSlowly(apart, strText); };
    if constexpr (TSink::s_bCounts) {
        if (const std::optional<size_t> nLength = AsciiCaptionLength(strText, bShort))
            sink.Add(*nLength);
        else
            sink = WriteApart(sink, slowly);
    } else if constexpr (requires { sink.Room(size_t()); }) {
        // Near the end of the measured text the room for the longest form may be missing.
        char16_t* pOut = sink.Room(CaptionRoom(strText.size()));
        char16_t* pWritten = pOut ? WriteAsciiCaption(pOut, strText, bShort) : nullptr;
        if (pWritten)
            sink.Commit(pWritten);
        else
            sink = WriteApart(sink, slowly);
    } else {
        WriteCaptionSlowly(sink, strText);
    }
}

template <typename TSink> void WriteQuotedAttributeValue(TSink& sink, std::u16string_view strValue)
{
    for (size_t nQuote = strValue.find(u'"'); nQuote != std::u16string_view::npos; nQuote = strValue.find(u'"')) {
        sink.Append(strValue.substr(0, nQuote));
        sink.Append(u"&quot;");
        strValue.remove_prefix(nQuote + 1);
    }
    sink.Append(strValue);
}

template <typename TSink>
[[gnu::always_inline]] inline void WriteAttributeValue(TSink& sink, std::u16string_view strValue)
{
    if (strValue.find(u'"') == std::u16string_view::npos)
        sink.Append(strValue);
    else
        sink = WriteApart(sink, [strValue](auto& apart) { WriteQuotedAttributeValue(apart, strValue); });
}

bool IsControlCharacter(char16_t ch)
{
    return ch < 0x20 || ch == 0x7F;
}

bool NeedsLinkEncoding(char16_t ch)
{
    return IsControlCharacter(ch) || ch == u'"';
}

#if defined(VANTRA_CAPTION_CHUNKS)
// Whether a link is written as it stands, eight characters at a time: both passes ask it of every
// link. The last chunk is read back from the link's end, overlapping the one before.
[[gnu::always_inline]] inline bool IsPlainLink(std::u16string_view strLink)
{
    if (strLink.size() < g_nChunkChars)
        return std::none_of(strLink.begin(), strLink.end(), NeedsLinkEncoding);
    auto needsEncoding = [](CCharChunk chunk) -> CCharChunk {
        return (chunk < Splat(0x20)) | (chunk == Splat(0x7F)) | (chunk == Splat(u'"'));
    };
    CCharChunk found = needsEncoding(LoadChunk(strLink.data() + strLink.size() - g_nChunkChars));
    for (size_t nPos = 0; nPos + g_nChunkChars <= strLink.size(); nPos += g_nChunkChars)
        found |= needsEncoding(LoadChunk(strLink.data() + nPos));
    return NoLaneSet(found);
}
#else
[[gnu::always_inline]] inline bool IsPlainLink(std::u16string_view strLink)
{
    return std::none_of(strLink.begin(), strLink.end(), NeedsLinkEncoding);
}
#endif

template <typename TSink> void WriteLinkEncoded(TSink& sink, std::u16string_view strLink)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (size_t nPos = 0; nPos < strLink.size();) {
        size_t nRun = nPos;
        while (nRun < strLink.size() && !IsControlCharacter(strLink[nRun]))
            ++nRun;
        WriteAttributeValue(sink, strLink.substr(nPos, nRun - nPos));
        if (nRun == strLink.size())
            return;
        sink.Push(u'%');
        sink.Push(kHex[strLink[nRun] >> 4]);
        sink.Push(kHex[strLink[nRun] & 0xF]);
        nPos = nRun + 1;
    }
}

// A link as the anchor writes it, and whether its text may be read past its end (a loaded one).
struct CLinkText {
    std::u16string_view strView;
    bool bShort;
};

[[gnu::always_inline]] inline CLinkText LinkOf(const CCompactString& strURL)
{
    bool bReadPastEnd = false;
    const std::u16string_view strView = strURL.ViewForBlockCopy(bReadPastEnd);
    return {strView, IsShortLink(strView, bReadPastEnd ? CCompactString::kReadPastEnd : 0)};
}

// A link as the value of href: control characters, which browsers strip or stop at, are
// percent-encoded, so that the page asks for the address the item holds.
template <typename TSink> void WriteLinkValue(TSink& sink, CLinkText link)
{
#if defined(VANTRA_SHORT_LINKS)
    static_assert(g_nShortLinkPastEnd <= CCompactString::kReadPastEnd);
    if (link.bShort) {
        if constexpr (TSink::s_bCounts) {
            if (IsPlainShortLink(link.strView)) {
                sink.Append(link.strView);
                return;
            }
        } else if constexpr (requires { sink.Room(size_t()); }) {
            char16_t* pOut = sink.Room(ShortLinkRoom(link.strView));
            if (char16_t* pWritten = pOut ? CopyPlainShortLink(pOut, link.strView) : nullptr) {
                sink.Commit(pWritten);
                return;
            }
        }
    }
#endif
    const std::u16string_view strLink = link.strView;
    if (IsPlainLink(strLink))
        sink.Append(strLink);
    else
        sink = WriteApart(sink, [strLink](auto& apart) { WriteLinkEncoded(apart, strLink); });
}

template <typename TSink> void WriteAnchor(TSink& sink, const CMenuItem& item, CLinkText link)
{
    if (LinksNowhere(link.strView)) {
        sink.Append(u"<a href=\"#\">");
        return;
    }
    sink.Append(u"<a href=\"");
    WriteLinkValue(sink, link);
    sink.Push(u'"');
    if (!item.m_strTarget.empty()) {
        sink.Append(u" target=\"");
        WriteAttributeValue(sink, item.m_strTarget.View());
        sink.Push(u'"');
    }
    sink.Push(u'>');
}

// The most characters an item's opening writes, scribble included: no text grows more than eight
// times written (a character above U+007F as its code point reference, a quote as "&quot;").
[[gnu::always_inline]] inline size_t OpeningMost(const CMenuItem& item, CLinkText link, size_t nIndent)
{
    constexpr size_t nFixed = 160 + g_nScribble;
    return nFixed + 3 * nIndent +
           8 * (link.strView.size() + item.m_strTarget.size() + item.m_strIcon.size() + item.m_strText.size());
}

// The item up to its caption's end, and for an item with sub-items the start of their list.
template <typename TSink>
void WriteOpening(TSink& sink, const CMenuItem& item, CLinkText link, size_t nIndent, bool bHasChildren)
{
    sink.Blanks(nIndent);
    sink.Append(u"<li>");
    if (bHasChildren) {
        sink.Append(u"\r\n");
        sink.Blanks(nIndent);
    }
    WriteAnchor(sink, item, link);
    if (!item.m_strIcon.empty()) {
        sink.Append(u"<i class=\"fa fa-");
        WriteAttributeValue(sink, item.m_strIcon.View());
        sink.Append(u" panel-icon\">&nbsp;</i>");
    }
    WriteCaption(sink, item.m_strText);
    // A leaf stays on one line; an item with sub-items closes its list and itself on lines of their own.
    if (bHasChildren) {
        sink.Append(u"</a>\r\n");
        sink.Blanks(nIndent);
        sink.Append(u"<ul class=\"vantra-submenu\">\r\n");
    } else {
        sink.Append(u"</a></li>\r\n");
    }
}

template <typename TSink> void WriteClosing(TSink& sink, size_t nIndent)
{
    sink.Blanks(nIndent);
    sink.Append(u"</ul>\r\n");
    sink.Blanks(nIndent);
    sink.Append(u"</li>\r\n");
}

template <typename TSink> TSink WriteItem(TSink sink, const CMenuItem& item, int32_t nDepth, CFolderList& folders);

// The item with the link its anchor writes: its own, or pRealURL where that is given.
template <typename TSink>
TSink WriteItemLinking(TSink sink, const CMenuItem& item, const std::u16string* pRealURL, int32_t nDepth,
                       CFolderList& folders)
{
    // Taken apart here rather than handed in, so that everything passed stays in registers.
    const CLinkText link = pRealURL ? CLinkText{*pRealURL, false} : LinkOf(item.m_strURL);
    const size_t nIndent = IndentLength(nDepth);
    const bool bHasChildren = !item.m_Children.empty();
    sink = WritePart(
        sink, [&] { return OpeningMost(item, link, nIndent); },
        // By value, so that the common path reads them from registers: the closure's address goes
        // only to the rare checked path.
        [&item, link, nIndent, bHasChildren](auto& part) { WriteOpening(part, item, link, nIndent, bHasChildren); });
    if (!bHasChildren)
        return sink;
    for (const CMenuItem& child : item.m_Children)
        sink = WriteItem(sink, child, nDepth + 1, folders);
    return WritePart(
        sink, [nIndent] { return 2 * nIndent + 16 + g_nScribble; }, [&](auto& part) { WriteClosing(part, nIndent); });
}

// A local file link is written as the published page reaches the copied file, any other as it stands.
template <typename TSink> TSink WriteItem(TSink sink, const CMenuItem& item, int32_t nDepth, CFolderList& folders)
{
    if (!IsLocalFileLink(item.m_strURL.View())) [[likely]]
        return WriteItemLinking(sink, item, nullptr, nDepth, folders);
    return WriteApart(sink, [&](auto& apart) {
        const std::u16string strRealURL = GetRealURL(item.m_strURL.View(), folders);
        apart = WriteItemLinking(apart, item, &strRealURL, nDepth, folders);
    });
}

template <typename TSink> TSink WriteMenu(TSink sink, const std::vector<CMenuItem>& items, CFolderList& folders)
{
    sink = WritePart(
        sink, [] { return 64 + g_nScribble; },
        [](auto& part) { part.Append(u"<div id=\"$ID$\" class=\"$ID$\">\r\n<ul class=\"vantra-menu\">\r\n"); });
    for (const CMenuItem& item : items)
        sink = WriteItem(sink, item, 0, folders);
    return WritePart(
        sink, [] { return 16 + g_nScribble; }, [](auto& part) { part.Append(u"</ul>\r\n</div>\r\n"); });
}

}  // namespace

std::u16string GetHtml(const std::vector<CMenuItem>& items, CFolderList& folders)
{
    std::u16string strOut;
    AppendMeasured(strOut, [&](auto sink) { return WriteMenu(sink, items, folders); });
    return strOut;
}

void BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth, CFolderList& folders)
{
    AppendMeasured(strOut, [&](auto sink) { return WriteItem(sink, item, nDepth, folders); });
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
    return std::u16string(IndentLength(nDepth), u' ');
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
