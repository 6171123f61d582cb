/*
 * Builds the script side of a page: the tag that loads the client script, the call that starts the
 * menu, and the support files and font names added to lists the caller holds. The tag asks the
 * publish-folder list where script files go, and the start call passes its text through the
 * script-string escaping. Resources and fonts are added through one duplicate check, so repeated
 * calls leave one entry per value.
 */
#include "output/PageScript.h"

#include "output/LocalFiles.h"
#include "output/Markup.h"

#include <algorithm>

namespace Output {

namespace {

using namespace std::string_view_literals;

// Stops at the first icon found, looking through an item's sub-items before its next sibling; an
// empty list gives false, which ends the recursion.
bool AnyItemHasIcon(const std::vector<CMenuItem>& items)
{
    return std::any_of(items.begin(), items.end(), [](const CMenuItem& item) {
        return !item.m_strIcon.empty() || AnyItemHasIcon(item.m_Children);
    });
}

void AppendUnicodeEscape(std::u16string& strOut, char16_t ch)
{
    static constexpr char16_t s_aHex[] = u"0123456789ABCDEF";
    strOut.append(u"\\u"sv);
    for (int nShift = 12; nShift >= 0; nShift -= 4)
        strOut.push_back(s_aHex[(ch >> nShift) & 0xF]);
}

}  // namespace

std::u16string GetHeaderHtml(CFolderList& folders)
{
    // The extension alone picks the folder, so the name before ".js" does not matter.
    const std::u16string strSub = GetPublishSubFolder(folders, u"x.js");
    std::u16string strOut = u"<script type=\"text/javascript\" src=\"";
    if (!strSub.empty()) {
        AppendAttributeValue(strOut, LinkPathPart(strSub));
        strOut.push_back(u'/');
    }
    strOut.append(g_strClientScript);
    strOut.append(u"\"></script>\r\n"sv);
    return strOut;
}

std::u16string GetDocumentReadyScript(std::u16string_view strBackText)
{
    std::u16string strOut = u"   $('#$ID$').vantramenu({backText: '";
    AppendScriptStringContent(strOut, strBackText);
    strOut.append(u"'});\r\n"sv);
    return strOut;
}

void AppendScriptStringContent(std::u16string& strOut, std::u16string_view strText)
{
    for (char16_t ch : strText) {
        switch (ch) {
        case u'\\': strOut.append(u"\\\\"sv); break;
        case u'\'': strOut.append(u"\\'"sv); break;
        case u'\n': strOut.append(u"\\n"sv); break;
        case u'\r': strOut.append(u"\\r"sv); break;
        case u'<':
        case u'>':
        case u'\u2028':  // line terminators inside script strings for older engines
        case u'\u2029': AppendUnicodeEscape(strOut, ch); break;
        default:
            if (ch < 0x20 || ch == 0x7F)
                AppendUnicodeEscape(strOut, ch);
            else
                strOut.push_back(ch);
            break;
        }
    }
}

void IncludeResource(const std::vector<CMenuItem>& items, std::vector<std::u16string>& resources)
{
    AddUnique(resources, g_strJQuery);
    if (AnyItemHasIcon(items))
        AddUnique(resources, g_strIconFont);
}

void IncludeFonts(std::u16string_view strFontName, std::vector<std::u16string>& fonts)
{
    AddUnique(fonts, strFontName);
}

void AddUnique(std::vector<std::u16string>& values, std::u16string_view strValue)
{
    if (std::find(values.begin(), values.end(), strValue) == values.end())
        values.emplace_back(strValue);
}

}  // namespace Output
