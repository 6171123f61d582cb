// Export: the block as the module stored it, read item by item and written out as JSON in one pass.
#include "JsonStrings.h"
#include "MenuJson.h"
#include "MenuJsonFields.h"

#include "WideString.h"

#include <charconv>
#include <cstdio>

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

class CItemWriter : public CBlockItemVisitor {
public:
    explicit CItemWriter(std::string& strOut) : m_strOut(strOut) {}

    void Item(const CBlockItem& item) override
    {
        const size_t nDepth = static_cast<size_t>(item.m_nDepth);
        while (m_OpenLists.size() > nDepth)
            CloseList();
        m_strOut.append(m_bFirstInList ? "\n" : ",\n");
        m_bFirstInList = false;
        if (nDepth > 0)
            --m_OpenLists.back();
        AppendIndent(m_strOut, nDepth + 2);
        m_strOut.append("{\"caption\": ");
        AppendJsonString(m_strOut, item.m_strText);
        m_strOut.append(", \"link\": ");
        AppendJsonString(m_strOut, item.m_strURL);
        m_strOut.append(", \"target\": ");
        AppendJsonString(m_strOut, item.m_strTarget);
        m_strOut.append(", \"icon\": ");
        AppendJsonString(m_strOut, item.m_strIcon);
        m_strOut.append(", \"name\": ");
        AppendJsonString(m_strOut, item.m_strName);
        m_strOut.append(", \"expanded\": ");
        if (item.m_bExpanded == 0 || item.m_bExpanded == 1)
            m_strOut.append(item.m_bExpanded ? "true" : "false");
        else
            AppendInt(m_strOut, item.m_bExpanded);
        if (item.m_nChildren == 0) {
            m_strOut.append(", \"children\": []}");
            return;
        }
        m_strOut.append(", \"children\": [");
        m_OpenLists.push_back(item.m_nChildren);
        m_bFirstInList = true;
    }

    // Closes what is open; true when any item was written.
    bool Finish()
    {
        while (!m_OpenLists.empty())
            CloseList();
        return !m_bFirstInList;
    }

private:
    void CloseList()
    {
        m_OpenLists.pop_back();
        m_strOut.push_back('\n');
        AppendIndent(m_strOut, m_OpenLists.size() + 2);
        m_strOut.append("]}");
        m_bFirstInList = false;
    }

    std::string& m_strOut;
    std::vector<uint64_t> m_OpenLists;  // children still to come in each open child list
    bool m_bFirstInList = true;
};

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

void AppendStyle(std::string& strOut, const CBlockSettings& settings)
{
    strOut.append("  \"style\": {\n");
    AppendField(strOut, "fontName");
    AppendJsonString(strOut, settings.m_strFontName);
    strOut.append(",\n");
    AppendIntField(strOut, "fontSize", settings.m_nFontSize);
    AppendField(strOut, "fontStyle");
    if (settings.m_nFontStyle >= 0 && settings.m_nFontStyle <= 3)
        strOut.append("\"").append(MenuJson::kFontStyles[settings.m_nFontStyle]).append("\"");
    else
        AppendInt(strOut, settings.m_nFontStyle);
    strOut.append(",\n");
    AppendIntField(strOut, "paddingLeft", settings.m_nPaddingLeft);
    AppendIntField(strOut, "paddingTop", settings.m_nPaddingTop);
    AppendIntField(strOut, "paddingRight", settings.m_nPaddingRight);
    AppendIntField(strOut, "paddingBottom", settings.m_nPaddingBottom);
    AppendColorField(strOut, "textColor", settings.m_crText);
    AppendColorField(strOut, "backgroundColor", settings.m_crBackground);
    AppendColorField(strOut, "textHoverColor", settings.m_crTextHover);
    AppendColorField(strOut, "backgroundHoverColor", settings.m_crBackgroundHover);
    AppendField(strOut, "backText");
    AppendJsonString(strOut, settings.m_strBackText);
    strOut.append("\n  },\n");
}

void AppendBreakpoints(std::string& strOut, const CBlockSettings& settings)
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

void AppendReserved(std::string& strOut, const CBlockSettings& settings)
{
    strOut.append("  \"reserved\": {");
    strOut.append("\"number1\": ");
    AppendInt(strOut, settings.m_nReserved1);
    strOut.append(", \"number2\": ");
    AppendInt(strOut, settings.m_nReserved2);
    strOut.append(", \"number3\": ");
    AppendInt(strOut, settings.m_nReserved3);
    strOut.append(", \"text\": ");
    AppendJsonString(strOut, settings.m_strReserved);
    strOut.append(", \"color\": ");
    AppendColor(strOut, settings.m_crReserved);
    strOut.append("}\n");
}

}  // namespace

std::string ExportMenuJson(std::span<const uint8_t> block, std::vector<std::string>& warnings)
{
    std::string strOut;
    strOut.reserve(block.size() + block.size() / 2 + 1024);
    strOut.append("{\n  \"format\": \"").append(MenuJson::kFormat).append("\",\n  \"version\": ");
    AppendInt(strOut, MenuJson::kVersion);
    // The identifier is at a fixed place before the items; the rest of the settings follow them.
    int32_t nID = 0;
    if (block.size() >= 8)
        nID = static_cast<int32_t>(block[4] | (block[5] << 8) | (block[6] << 16) | (static_cast<uint32_t>(block[7]) << 24));
    strOut.append(",\n  \"id\": ");
    AppendInt(strOut, nID);
    strOut.append(",\n  \"items\": [");
    CItemWriter items(strOut);
    const CBlockSettings settings = ReadSettingsBlock(block, items);
    strOut.append(items.Finish() ? "\n  ],\n" : "],\n");
    for (const auto& [pszName, crValue] :
         {std::pair{"textColor", settings.m_crText}, {"backgroundColor", settings.m_crBackground},
          {"textHoverColor", settings.m_crTextHover}, {"backgroundHoverColor", settings.m_crBackgroundHover},
          {"reserved color", settings.m_crReserved}})
        if (!IsExportableColor(crValue))
            warnings.push_back(std::string(pszName) + ": the stored value " + HexValue(crValue) +
                               " has a high byte that the JSON form does not keep");
    AppendStyle(strOut, settings);
    AppendBreakpoints(strOut, settings);
    AppendReserved(strOut, settings);
    strOut.append("}\n");
    return strOut;
}
