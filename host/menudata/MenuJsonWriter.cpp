// Export: the block as the module stored it, read item by item and written out as JSON in one pass.
#include "host/menudata/JsonStrings.h"
#include "host/menudata/MenuJson.h"
#include "host/menudata/MenuJsonFields.h"

#include "model/BlockReader.h"
#include "model/BlockSpanReader.h"
#include "platform/LargeBuffer.h"
#include "platform/WideString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void AppendIndent(std::string& strOut, size_t nLevel)
{
    strOut.append(2 * nLevel, ' ');
}

void AppendInt(std::string& strOut, int64_t nValue)
{
    char aDigits[24];
    const auto result = std::to_chars(aDigits, aDigits + sizeof aDigits, nValue);
    strOut.append(aDigits, result.ptr);
}

// The colours the JSON form holds: #RRGGBB, and "default" for no colour. A stored value with another
// high byte (which nothing reads) keeps its red, green and blue.
bool IsExportableColor(uint32_t crValue)
{
    return crValue == MenuJson::kClrDefault || (crValue >> 24) == 0;
}

void AppendColor(std::string& strOut, uint32_t crValue)
{
    if (crValue == MenuJson::kClrDefault) {
        strOut.append("\"").append(MenuJson::kDefaultColor).append("\"");
        return;
    }
    char aText[10];
    std::snprintf(aText, sizeof aText, "\"#%02X%02X%02X\"", crValue & 0xFF, (crValue >> 8) & 0xFF,
                  (crValue >> 16) & 0xFF);
    strOut.append(aText);
}

// A stored breakpoint value that is a plain "%d" number goes out as that number, any other as text.
void AppendBreakpointValue(std::string& strOut, const std::u16string& strValue)
{
    const int32_t nValue = ParseLeadingInt(strValue);
    if (FormatDecimal(nValue) == strValue)
        AppendInt(strOut, nValue);
    else
        AppendJsonString(strOut, strValue);
}

std::string HexValue(uint32_t nValue)
{
    char aText[12];
    std::snprintf(aText, sizeof aText, "0x%08X", nValue);
    return aText;
}

// Fast path for bench/MenuDataBench.cpp export_over_store (at most 3).
// The items' part of the text, written through a pointer into room made for a whole item at a time:
// the string grows in steps that stay in the cache while they are filled. The texts are taken where
// they lie, in the block or in a reader's copy; those in the block, which has bytes to spare after
// them, go out with whole-vector moves when they are plain.
class CItemWriter {
public:
    // pBlockEnd: where the block ends when every text lies in it; null when a text may lie elsewhere.
    CItemWriter(std::string& strOut, const uint8_t* pBlockEnd)
        : m_strOut(strOut), m_pOut(strOut.data() + strOut.size()), m_pRoomEnd(m_pOut), m_pBlockEnd(pBlockEnd)
    {
    }

    // A record at level nDepth (0 for the top), whose child list follows it when bHasChildren.
    template <class TFields> void Item(const TFields& item, size_t nDepth, bool bHasChildren)
    {
        while (m_nOpenLists > nDepth)
            CloseList();
        const size_t nUnits = item.m_strText.m_nUnits + item.m_strURL.m_nUnits + item.m_strTarget.m_nUnits +
                              item.m_strIcon.m_nUnits + item.m_strName.m_nUnits;
        char* p = Room(kItemBytes + 2 * (nDepth + 2) + JsonStringRoom(nUnits));
        p = m_bFirstInList ? Put(p, "\n") : Put(p, ",\n");
        m_bFirstInList = false;
        p = PutIndent(p, nDepth + 2);
        p = PutText(Put(p, "{\"caption\": "), item.m_strText);
        // Most items have a caption and perhaps a link, no other text, and no children: those go out
        // in a few whole pieces.
        const bool bNoOtherTexts = (item.m_strTarget.m_nUnits | item.m_strIcon.m_nUnits | item.m_strName.m_nUnits) == 0;
        if (bNoOtherTexts && item.m_strURL.m_nUnits == 0 && item.m_bExpanded == 1 && !bHasChildren) {
            m_pOut = Put(p,
                         ", \"link\": \"\", \"target\": \"\", \"icon\": \"\", \"name\": \"\", \"expanded\": true, "
                         "\"children\": []}");
            return;
        }
        p = PutText(Put(p, ", \"link\": "), item.m_strURL);
        if (bNoOtherTexts) {
            p = Put(p, ", \"target\": \"\", \"icon\": \"\", \"name\": \"\", \"expanded\": ");
        } else {
            p = PutText(Put(p, ", \"target\": "), item.m_strTarget);
            p = PutText(Put(p, ", \"icon\": "), item.m_strIcon);
            p = PutText(Put(p, ", \"name\": "), item.m_strName);
            p = Put(p, ", \"expanded\": ");
        }
        if (item.m_bExpanded == 0 || item.m_bExpanded == 1)
            p = item.m_bExpanded ? Put(p, "true") : Put(p, "false");
        else
            p = std::to_chars(p, p + kIntBytes, item.m_bExpanded).ptr;
        if (!bHasChildren) {
            m_pOut = Put(p, ", \"children\": []}");
            return;
        }
        m_pOut = Put(p, ", \"children\": [");
        ++m_nOpenLists;
        m_bFirstInList = true;
    }

    // Closes what is open and the item list, and leaves the string at its end.
    void Finish()
    {
        while (m_nOpenLists > 0)
            CloseList();
        m_strOut.resize(static_cast<size_t>(m_pOut - m_strOut.data()));
        m_strOut.append(m_bFirstInList ? "],\n" : "\n  ],\n");
    }

private:
    static constexpr size_t kIntBytes = 11;
    // Everything of an item but its indent and texts: the names, separators, flag and brackets, and
    // what the whole-vector moves write past the end of a text or an indent.
    static constexpr size_t kItemBytes = 128 + kPlainRunRoom + 16;
    static constexpr size_t kStepBytes = 16 << 10;

    template <size_t N> static char* Put(char* p, const char (&szText)[N])
    {
        std::memcpy(p, szText, N - 1);
        return p + N - 1;
    }
    // Most of an item's texts are empty: those without a call.
    template <class TText> char* PutText(char* p, const TText& text) const
    {
        if (text.m_nUnits == 0)
            return Put(p, "\"\"");
        if (m_pBlockEnd && text.m_nUnits <= kMaxPlainRunUnits &&
            static_cast<size_t>(m_pBlockEnd - text.m_pUnits) >= kPlainRunReadBytes) [[likely]] {
            if (char* pEnd = PutPlainJsonString(p, text.m_pUnits, text.m_nUnits)) [[likely]]
                return pEnd;
        }
        return PutJsonString(p, text.m_pUnits, text.m_nUnits);
    }
    // Sixteen blanks at a time: an indent is written to the end of its last sixteen.
    static char* PutIndent(char* p, size_t nLevel)
    {
        static constexpr char kBlanks[] = "                ";
        for (size_t n = 0; n < 2 * nLevel; n += 16)
            std::memcpy(p + n, kBlanks, 16);
        return p + 2 * nLevel;
    }
    char* Room(size_t nBytes)
    {
        if (static_cast<size_t>(m_pRoomEnd - m_pOut) < nBytes) [[unlikely]]
            MakeRoom(nBytes);
        return m_pOut;
    }
    [[gnu::noinline]] void MakeRoom(size_t nBytes)
    {
        // The string's new bytes are left as they are: each is written before it counts.
        const auto nUsed = static_cast<size_t>(m_pOut - m_strOut.data());
        m_strOut.resize_and_overwrite(nUsed + std::max(nBytes, kStepBytes), [](char*, size_t n) { return n; });
        m_pOut = m_strOut.data() + nUsed;
        m_pRoomEnd = m_strOut.data() + m_strOut.size();
    }

    void CloseList()
    {
        --m_nOpenLists;
        char* p = Room(kItemBytes + 2 * (m_nOpenLists + 2));
        p = PutIndent(Put(p, "\n"), m_nOpenLists + 2);
        m_pOut = Put(p, "]}");
        m_bFirstInList = false;
    }

    std::string& m_strOut;
    // What is written ends at m_pOut; the string is longer, to the end of the room made last.
    char* m_pOut;
    char* m_pRoomEnd;
    const uint8_t* m_pBlockEnd;
    size_t m_nOpenLists = 0;
    bool m_bFirstInList = true;
};

// The items as CBlockReader hands them on, for blocks that the span reader does not take.
class CArchiveItemSink {
public:
    explicit CArchiveItemSink(CItemWriter& writer) : m_Writer(writer) {}

    struct CFields {
        CRecordTextBytes m_strText;
        CRecordTextBytes m_strURL;
        CRecordTextBytes m_strTarget;
        CRecordTextBytes m_strIcon;
        CRecordTextBytes m_strName;
        int32_t m_bExpanded = 1;
    };

    // A record is written once its child list begins.
    CFields& Record(int) { return m_Fields; }
    void BeginList(int nDepth, uint64_t nCount)
    {
        if (nDepth > 0)
            m_Writer.Item(m_Fields, static_cast<size_t>(nDepth - 1), nCount > 0);
    }
    void EmptyList(int nDepth) { BeginList(nDepth, 0); }
    void EndList() {}

private:
    CItemWriter& m_Writer;
    CFields m_Fields;
};

// The settings the text needs besides the items, read in block order around them.
class CExportedSettings {
public:
    CStyleSettings m_Style;
    CReservedSettings m_Reserved;
    std::vector<std::pair<std::u16string, std::u16string>> m_Breakpoints;
};

CExportedSettings ReadSettingsAfterItems(CBlockReader& reader, const CBlockHeader& header)
{
    CExportedSettings settings;
    reader.Tail(settings.m_Style, settings.m_Reserved);
    reader.BreakpointEntries(header, [&](std::u16string strKey, std::u16string strValue) {
        settings.m_Breakpoints.emplace_back(std::move(strKey), std::move(strValue));
    });
    return settings;
}

// The items written straight from the block's bytes, then the settings after them; nothing when
// the span reader does not take the items or the settings cannot be read, whatever was written.
std::optional<CExportedSettings> ReadItemsFromSpan(std::span<const uint8_t> block, size_t nItemsAt,
                                                   const CBlockHeader& header, std::string& strOut)
{
    const uint8_t* p = block.data() + nItemsAt;
    const uint8_t* pEnd = block.data() + block.size();
    CItemWriter items(strOut, pEnd);
    if (!ReadItemSpans(p, pEnd, items))
        return std::nullopt;
    items.Finish();
    try {
        CArchive ar(block.subspan(static_cast<size_t>(p - block.data())));
        CBlockReader reader(ar);
        return ReadSettingsAfterItems(reader, header);
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

// The items, written to strOut, and the settings. A block that the span reader does not take is
// read again through CBlockReader, whose refusal, with its place in the block, is the export's.
CExportedSettings ReadBlockInto(std::span<const uint8_t> block, bool bReadSpans, std::string& strOut)
{
    CArchive ar(block);
    CBlockReader reader(ar);
    const CBlockHeader header = reader.Header();
    const size_t nItemsAt = strOut.size();
    if (bReadSpans) {
        if (std::optional<CExportedSettings> settings =
                ReadItemsFromSpan(block, static_cast<size_t>(ar.GetPosition()), header, strOut))
            return std::move(*settings);
        strOut.resize(nItemsAt);
    }
    CItemWriter items(strOut, nullptr);
    CArchiveItemSink sink(items);
    reader.Items(sink);
    items.Finish();
    return ReadSettingsAfterItems(reader, header);
}

void AppendField(std::string& strOut, const char* pszName)
{
    AppendIndent(strOut, 2);
    strOut.append("\"").append(pszName).append("\": ");
}

void AppendIntField(std::string& strOut, const char* pszName, int32_t nValue)
{
    AppendField(strOut, pszName);
    AppendInt(strOut, nValue);
    strOut.append(",\n");
}

void AppendColorField(std::string& strOut, const char* pszName, uint32_t crValue)
{
    AppendField(strOut, pszName);
    AppendColor(strOut, crValue);
    strOut.append(",\n");
}

void AppendStyle(std::string& strOut, const CStyleSettings& style)
{
    strOut.append("  \"style\": {\n");
    AppendField(strOut, "fontName");
    AppendJsonString(strOut, style.m_strFontName);
    strOut.append(",\n");
    AppendIntField(strOut, "fontSize", style.m_nFontSize);
    AppendField(strOut, "fontStyle");
    if (style.m_nFontStyle >= 0 && style.m_nFontStyle <= 3)
        strOut.append("\"").append(MenuJson::kFontStyles[style.m_nFontStyle]).append("\"");
    else
        AppendInt(strOut, style.m_nFontStyle);
    strOut.append(",\n");
    AppendIntField(strOut, "paddingLeft", style.m_nPaddingLeft);
    AppendIntField(strOut, "paddingTop", style.m_nPaddingTop);
    AppendIntField(strOut, "paddingRight", style.m_nPaddingRight);
    AppendIntField(strOut, "paddingBottom", style.m_nPaddingBottom);
    AppendColorField(strOut, "textColor", style.m_crText);
    AppendColorField(strOut, "backgroundColor", style.m_crBackground);
    AppendColorField(strOut, "textHoverColor", style.m_crTextHover);
    AppendColorField(strOut, "backgroundHoverColor", style.m_crBackgroundHover);
    AppendField(strOut, "backText");
    AppendJsonString(strOut, style.m_strBackText);
    strOut.append("\n  },\n");
}

void AppendBreakpoints(std::string& strOut, const CExportedSettings& settings)
{
    strOut.append("  \"breakpointFontSizes\": {");
    const char* pszSeparator = "\n";
    for (const auto& [strKey, strValue] : settings.m_Breakpoints) {
        strOut.append(pszSeparator);
        AppendIndent(strOut, 2);
        AppendJsonString(strOut, strKey);
        strOut.append(": ");
        AppendBreakpointValue(strOut, strValue);
        pszSeparator = ",\n";
    }
    strOut.append(settings.m_Breakpoints.empty() ? "},\n" : "\n  },\n");
}

void AppendReserved(std::string& strOut, const CReservedSettings& reserved)
{
    strOut.append("  \"reserved\": {");
    strOut.append("\"number1\": ");
    AppendInt(strOut, reserved.m_nReserved1);
    strOut.append(", \"number2\": ");
    AppendInt(strOut, reserved.m_nReserved2);
    strOut.append(", \"number3\": ");
    AppendInt(strOut, reserved.m_nReserved3);
    strOut.append(", \"text\": ");
    AppendJsonString(strOut, reserved.m_strReserved);
    strOut.append(", \"color\": ");
    AppendColor(strOut, reserved.m_crReserved);
    strOut.append("}\n");
}

}  // namespace

std::string ExportMenuJson(std::span<const uint8_t> block, std::vector<std::string>& warnings,
                           const CMenuJsonExportOptions& options)
{
    // A menu's JSON takes about one and a half times its block, more when its texts are short: room
    // for twice, so that the text is not copied as it grows. Room not written to takes no memory.
    std::string strOut;
    strOut.reserve(2 * block.size() + 1024);
    AdviseLargePages(strOut.data(), strOut.capacity());
    strOut.append("{\n  \"format\": \"").append(MenuJson::kFormat).append("\",\n  \"version\": ");
    AppendInt(strOut, MenuJson::kVersion);
    // The identifier is at a fixed place before the items; the rest of the settings follow them.
    int32_t nID = 0;
    if (block.size() >= 8)
        nID = static_cast<int32_t>(block[4] | (block[5] << 8) | (block[6] << 16) |
                                   (static_cast<uint32_t>(block[7]) << 24));
    strOut.append(",\n  \"id\": ");
    AppendInt(strOut, nID);
    strOut.append(",\n  \"items\": [");
    const CExportedSettings settings = ReadBlockInto(block, options.m_bReadSpans, strOut);
    for (const auto& [pszName, crValue] : {std::pair{"textColor", settings.m_Style.m_crText},
                                           {"backgroundColor", settings.m_Style.m_crBackground},
                                           {"textHoverColor", settings.m_Style.m_crTextHover},
                                           {"backgroundHoverColor", settings.m_Style.m_crBackgroundHover},
                                           {"reserved color", settings.m_Reserved.m_crReserved}})
        if (!IsExportableColor(crValue))
            warnings.push_back(std::string(pszName) + ": the stored value " + HexValue(crValue) +
                               " has a high byte that the JSON form does not keep");
    AppendStyle(strOut, settings.m_Style);
    AppendBreakpoints(strOut, settings);
    AppendReserved(strOut, settings.m_Reserved);
    strOut.append("}\n");
    return strOut;
}
