// Export: the block as the module stored it, read item by item and written out as JSON in one pass.
#include "host/menudata/JsonStrings.h"
#include "host/menudata/MenuJson.h"
#include "host/menudata/MenuJsonFields.h"

#include "model/BlockReader.h"
#include "platform/LargeBuffer.h"
#include "platform/WideString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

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
// the string grows in steps that stay in the cache while they are filled. The block's reader hands
// it each record's texts where they lie in the block, so they are not copied on the way.
class CItemWriter {
public:
    explicit CItemWriter(std::string& strOut) : m_strOut(strOut), m_nUsed(strOut.size()) {}

    struct CFields {
        CRecordTextBytes m_strText;
        CRecordTextBytes m_strURL;
        CRecordTextBytes m_strTarget;
        CRecordTextBytes m_strIcon;
        CRecordTextBytes m_strName;
        int32_t m_bExpanded = 1;
    };

    // As a sink of ReadItemRecords: a record is written once its child list begins.
    CFields& Record(int) { return m_Fields; }
    void BeginList(int nDepth, uint64_t nCount)
    {
        if (nDepth > 0)
            Item(static_cast<size_t>(nDepth - 1), nCount > 0);
    }
    void EmptyList(int nDepth) { BeginList(nDepth, 0); }
    void EndList() {}

    // Closes what is open and leaves the string at its end; true when any item was written.
    bool Finish()
    {
        while (m_nOpenLists > 0)
            CloseList();
        m_strOut.resize(m_nUsed);
        return !m_bFirstInList;
    }

private:
    void Item(size_t nDepth, bool bHasChildren)
    {
        const CFields& item = m_Fields;
        while (m_nOpenLists > nDepth)
            CloseList();
        const size_t nUnits = item.m_strText.m_nUnits + item.m_strURL.m_nUnits + item.m_strTarget.m_nUnits +
                              item.m_strIcon.m_nUnits + item.m_strName.m_nUnits;
        char* p = Room(kItemBytes + 2 * (nDepth + 2) + JsonStringRoom(nUnits));
        p = m_bFirstInList ? Put(p, "\n") : Put(p, ",\n");
        m_bFirstInList = false;
        p = PutIndent(p, nDepth + 2);
        p = PutText(Put(p, "{\"caption\": "), item.m_strText);
        p = PutText(Put(p, ", \"link\": "), item.m_strURL);
        p = PutText(Put(p, ", \"target\": "), item.m_strTarget);
        p = PutText(Put(p, ", \"icon\": "), item.m_strIcon);
        p = PutText(Put(p, ", \"name\": "), item.m_strName);
        p = Put(p, ", \"expanded\": ");
        if (item.m_bExpanded == 0 || item.m_bExpanded == 1)
            p = item.m_bExpanded ? Put(p, "true") : Put(p, "false");
        else
            p = std::to_chars(p, p + kIntBytes, item.m_bExpanded).ptr;
        if (!bHasChildren) {
            Commit(Put(p, ", \"children\": []}"));
            return;
        }
        Commit(Put(p, ", \"children\": ["));
        ++m_nOpenLists;
        m_bFirstInList = true;
    }

    static constexpr size_t kIntBytes = 11;
    // Everything of an item but its indent and texts: the names, separators, flag and brackets.
    static constexpr size_t kItemBytes = 128;
    static constexpr size_t kStepBytes = 16 << 10;

    template <size_t N> static char* Put(char* p, const char (&szText)[N])
    {
        std::memcpy(p, szText, N - 1);
        return p + N - 1;
    }
    // Most of an item's texts are empty: those without a call.
    static char* PutText(char* p, const CRecordTextBytes& text)
    {
        return text.m_nUnits == 0 ? Put(p, "\"\"") : PutJsonString(p, text.m_pUnits, text.m_nUnits);
    }
    static char* PutIndent(char* p, size_t nLevel)
    {
        std::memset(p, ' ', 2 * nLevel);
        return p + 2 * nLevel;
    }
    char* Room(size_t nBytes)
    {
        if (m_strOut.size() - m_nUsed < nBytes)
            m_strOut.resize(m_nUsed + std::max(nBytes, kStepBytes));
        return m_strOut.data() + m_nUsed;
    }
    void Commit(const char* pEnd) { m_nUsed = static_cast<size_t>(pEnd - m_strOut.data()); }

    void CloseList()
    {
        --m_nOpenLists;
        char* p = Room(kItemBytes + 2 * (m_nOpenLists + 2));
        p = PutIndent(Put(p, "\n"), m_nOpenLists + 2);
        Commit(Put(p, "]}"));
        m_bFirstInList = false;
    }

    std::string& m_strOut;
    size_t m_nUsed;  // the string is longer than what is written: the room made last
    size_t m_nOpenLists = 0;
    bool m_bFirstInList = true;
    CFields m_Fields;
};

// The settings the text needs besides the items, read in block order around them.
class CExportedSettings {
public:
    CStyleSettings m_Style;
    CReservedSettings m_Reserved;
    std::vector<std::pair<std::u16string, std::u16string>> m_Breakpoints;
};

CExportedSettings ReadBlockInto(std::span<const uint8_t> block, CItemWriter& items)
{
    CArchive ar(block);
    CBlockReader reader(ar);
    const CBlockHeader header = reader.Header();
    reader.Items(items);
    CExportedSettings settings;
    reader.Tail(settings.m_Style, settings.m_Reserved);
    reader.BreakpointEntries(header, [&](std::u16string strKey, std::u16string strValue) {
        settings.m_Breakpoints.emplace_back(std::move(strKey), std::move(strValue));
    });
    return settings;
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

std::string ExportMenuJson(std::span<const uint8_t> block, std::vector<std::string>& warnings)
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
    CItemWriter items(strOut);
    const CExportedSettings settings = ReadBlockInto(block, items);
    strOut.append(items.Finish() ? "\n  ],\n" : "],\n");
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
