/*
 * Opens a menu, has the module store it, reads that stored block back and prints it as text, so
 * the output reflects what the module holds rather than the project file. Describe builds the item
 * tree and style lines from the parsed settings, with ItemLine, FontStyle and Colour each
 * formatting one part. The page language and any host lists come from the project instead and
 * follow after it.
 */
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/HostListsText.h"
#include "model/SettingsBlock.h"
#include "platform/WideString.h"

#include <cstdio>

namespace {

// The lowest byte is red and the third is blue, the reverse of the printed order: 0x00FF8000
// becomes #0080FF. The top byte is ignored. Eight characters hold the sign, six digits and the
// closing null.
std::string Colour(uint32_t crValue)
{
    char aText[8];
    std::snprintf(aText, sizeof aText, "#%02X%02X%02X", crValue & 0xFF, (crValue >> 8) & 0xFF, (crValue >> 16) & 0xFF);
    return aText;
}

// 0 is normal, 1 italic, 2 bold and 3 both. Values above 3 read as bold and negative ones as
// normal.
std::string FontStyle(int32_t nStyle)
{
    const bool bBold = nStyle >= 2;
    const bool bItalic = nStyle == 1 || nStyle == 3;
    if (bBold && bItalic)
        return "bold italic";
    return bBold ? "bold" : bItalic ? "italic" : "normal";
}

std::string Quoted(std::u16string_view strText)
{
    return QuotedText(strText);
}

std::string ItemLine(size_t nNumber, const CItemRecord& item)
{
    std::string strLine = std::to_string(nNumber);
    // Pads the number to six columns so that captions line up, but leaves at least one blank: 7
    // gets five blanks, 12345 gets one, and 123456 widens its line to seven.
    strLine.resize(std::max<size_t>(strLine.size() + 1, 6), ' ');
    // The depth is taken to be zero or more, since the cast would turn a negative one into a huge
    // indent.
    strLine += ShownIndent(static_cast<size_t>(item.m_nDepth), 2) + Quoted(item.m_strText);
    if (!item.m_strURL.empty())
        strLine += "  link " + Quoted(item.m_strURL);
    if (!item.m_strTarget.empty())
        strLine += "  target " + Quoted(item.m_strTarget);
    if (!item.m_strIcon.empty())
        strLine += "  icon " + Quoted(item.m_strIcon);
    if (!item.m_bExpanded)
        strLine += "  collapsed";
    return strLine + "\n";
}

std::string Describe(const CBlockSettings& settings)
{
    std::string strOut = "items: " + std::to_string(settings.m_Items.size()) + "\n";
    for (size_t n = 0; n < settings.m_Items.size(); ++n)
        strOut += ItemLine(n, settings.m_Items[n]);
    strOut += "font: " + Quoted(settings.m_Style.m_strFontName) + " " + std::to_string(settings.m_Style.m_nFontSize) +
              " pt " + FontStyle(settings.m_Style.m_nFontStyle) + "\n";
    strOut += "text: " + Colour(settings.m_Style.m_crText) + " on " + Colour(settings.m_Style.m_crBackground) + "\n";
    strOut += "hover: " + Colour(settings.m_Style.m_crTextHover) + " on " +
              Colour(settings.m_Style.m_crBackgroundHover) + "\n";
    strOut += "padding: left " + std::to_string(settings.m_Style.m_nPaddingLeft) + ", top " +
              std::to_string(settings.m_Style.m_nPaddingTop) + ", right " +
              std::to_string(settings.m_Style.m_nPaddingRight) + ", bottom " +
              std::to_string(settings.m_Style.m_nPaddingBottom) + "\n";
    strOut += "back text: " + Quoted(settings.m_Style.m_strBackText) + "\n";
    strOut += "breakpoints:";
    // Keys and values are free text, so each is passed through OneLineText to stay on this line.
    // Without breakpoints the label stands alone.
    for (const auto& [strKey, strValue] : settings.m_Breakpoints)
        strOut += " " + OneLineText(strKey) + "=" + OneLineText(strValue);
    return strOut + "\n";
}

}  // namespace

void AddShowCommand(CLI::App& app)
{
    auto pSource = std::make_shared<CSourceOptions>();
    CLI::App* pCommand = app.add_subcommand(
        "show",
        "Show the numbered item tree, the style settings and the project's site pages, publish folders and layouts");
    pSource->AddTo(*pCommand);
    pCommand->callback([pSource] {
        CHostedMenu menu = OpenMenu(*pSource);
        // Show what the module holds, as it stores it now.
        const std::vector<uint8_t> block = menu.StoreBlock();
        WriteOut(Describe(ReadSettingsBlock(block)) + "page language: " + Utf16ToUtf8(menu.Project().m_strLanguage) +
                 "\n");
        // A project without host data ends with the page language line.
        if (menu.Project().m_bHasHostData)
            WriteOut(DescribeHostLists(menu.Project()));
    });
}
