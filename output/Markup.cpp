#include "Markup.h"

#include "LocalFiles.h"
#include "WideString.h"

namespace Output {

namespace {

using namespace std::string_view_literals;

void AppendIndent(std::u16string& strOut, int32_t nDepth)
{
    if (nDepth > 0)
        strOut.append(static_cast<size_t>(nDepth) * 3, u' ');
}

bool IsSurrogatePair(std::u16string_view strText, size_t nPos)
{
    return strText[nPos] >= 0xD800 && strText[nPos] <= 0xDBFF && nPos + 1 < strText.size() &&
           strText[nPos + 1] >= 0xDC00 && strText[nPos + 1] <= 0xDFFF;
}

void AppendCodePointReference(std::u16string& strOut, char32_t cp)
{
    char16_t aDigits[12];
    size_t nStart = sizeof aDigits / sizeof aDigits[0];
    do {
        aDigits[--nStart] = static_cast<char16_t>(u'0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    strOut.append(u"&#"sv);
    strOut.append(aDigits + nStart, aDigits + sizeof aDigits / sizeof aDigits[0]);
    strOut.push_back(u';');
}

// Appends the encoded form of one character that needs it; returns how many code units it consumed.
size_t AppendEncoded(std::u16string& strOut, std::u16string_view strText, size_t nPos)
{
    switch (strText[nPos]) {
    case u'&': strOut.append(u"&amp;"sv); return 1;
    case u'<': strOut.append(u"&lt;"sv); return 1;
    case u'>': strOut.append(u"&gt;"sv); return 1;
    default: break;
    }
    if (IsSurrogatePair(strText, nPos)) {
        AppendCodePointReference(strOut, 0x10000 + ((char32_t(strText[nPos]) - 0xD800) << 10) +
                                             (char32_t(strText[nPos + 1]) - 0xDC00));
        return 2;
    }
    AppendCodePointReference(strOut, strText[nPos]);
    return 1;
}

bool IsPlainText(char16_t ch)
{
    return ch < 0x80 && ch != u'&' && ch != u'<' && ch != u'>';
}

// The caption: entities encoded and then every blank as "&nbsp;", in one pass; the blanks the
// encoding writes itself are none, so the result is the same as encoding first and replacing after.
void AppendCaption(std::u16string& strOut, std::u16string_view strText)
{
    size_t nPos = 0;
    while (nPos < strText.size()) {
        size_t nRun = nPos;
        while (nRun < strText.size() && IsPlainText(strText[nRun]) && strText[nRun] != u' ')
            ++nRun;
        strOut.append(strText.substr(nPos, nRun - nPos));
        if (nRun == strText.size())
            return;
        if (strText[nRun] == u' ') {
            strOut.append(u"&nbsp;"sv);
            nPos = nRun + 1;
        } else {
            nPos = nRun + AppendEncoded(strOut, strText, nRun);
        }
    }
}

// The empty link and the bare scheme the item dialog offers both lead nowhere.
bool LinksNowhere(std::u16string_view strURL)
{
    return strURL.empty() || (strURL.size() == 7 && EqualsNoCase(strURL, u"http://"));
}

void AppendFileNamePart(std::u16string& strOut, std::u16string_view strName)
{
    for (char16_t ch : strName) {
        switch (ch) {
        case u'%': strOut.append(u"%25"sv); break;
        case u'#': strOut.append(u"%23"sv); break;
        case u'?': strOut.append(u"%3F"sv); break;
        default: strOut.push_back(ch); break;
        }
    }
}

void AppendAnchor(std::u16string& strOut, const CMenuItem& item, CFolderList& folders)
{
    const std::u16string_view strURL = item.m_strURL.View();
    if (LinksNowhere(strURL)) {
        strOut.append(u"<a href=\"#\">"sv);
        return;
    }
    strOut.append(u"<a href=\""sv);
    if (strURL.find(g_strFileScheme) == std::u16string_view::npos)
        AppendAttributeValue(strOut, strURL);
    else
        AppendAttributeValue(strOut, GetRealURL(strURL, folders));
    strOut.push_back(u'"');
    if (!item.m_strTarget.empty()) {
        strOut.append(u" target=\""sv);
        AppendAttributeValue(strOut, item.m_strTarget.View());
        strOut.push_back(u'"');
    }
    strOut.push_back(u'>');
}

}  // namespace

std::u16string GetHtml(const std::vector<CMenuItem>& items, CFolderList& folders)
{
    std::u16string strOut = u"<div id=\"$ID$\" class=\"$ID$\">\r\n<ul class=\"vantra-menu\">\r\n";
    for (const CMenuItem& item : items)
        BuildMenu(item, strOut, 0, folders);
    strOut.append(u"</ul>\r\n</div>\r\n"sv);
    return strOut;
}

void BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth, CFolderList& folders)
{
    const bool bHasChildren = !item.m_Children.empty();
    AppendIndent(strOut, nDepth);
    strOut.append(u"<li>"sv);
    if (bHasChildren) {
        strOut.append(u"\r\n"sv);
        AppendIndent(strOut, nDepth);
    }
    AppendAnchor(strOut, item, folders);
    if (!item.m_strIcon.empty()) {
        strOut.append(u"<i class=\"fa fa-"sv);
        AppendAttributeValue(strOut, item.m_strIcon.View());
        strOut.append(u" panel-icon\">&nbsp;</i>"sv);
    }
    AppendCaption(strOut, item.m_strText.View());
    strOut.append(u"</a>"sv);
    // A leaf stays on one line; an item with sub-items closes its list and itself on lines of their own.
    if (bHasChildren) {
        strOut.append(u"\r\n"sv);
        AppendIndent(strOut, nDepth);
        strOut.append(u"<ul class=\"vantra-submenu\">\r\n"sv);
        for (const CMenuItem& child : item.m_Children)
            BuildMenu(child, strOut, nDepth + 1, folders);
        AppendIndent(strOut, nDepth);
        strOut.append(u"</ul>\r\n"sv);
        AppendIndent(strOut, nDepth);
    }
    strOut.append(u"</li>\r\n"sv);
}

std::u16string EncodeEntities(std::u16string_view strText)
{
    std::u16string strOut;
    strOut.reserve(strText.size());
    for (size_t nPos = 0; nPos < strText.size();) {
        if (IsPlainText(strText[nPos]))
            strOut.push_back(strText[nPos++]);
        else
            nPos += AppendEncoded(strOut, strText, nPos);
    }
    return strOut;
}

std::u16string Indent(int32_t nDepth)
{
    std::u16string strOut;
    AppendIndent(strOut, nDepth);
    return strOut;
}

std::u16string GetRealURL(std::u16string_view strURL, CFolderList& folders)
{
    const size_t nScheme = strURL.find(g_strFileScheme);
    if (nScheme == std::u16string_view::npos)
        return std::u16string(strURL);
    const size_t nSeparator = LastPathSeparator(strURL);
    if (nSeparator == std::u16string_view::npos || nSeparator < nScheme + g_strFileScheme.size())
        return std::u16string(strURL);

    const std::u16string_view strPrefix = strURL.substr(nScheme, nSeparator + 1 - nScheme);
    std::u16string strReplacement = u"./";
    const std::u16string strSub = GetPublishSubFolder(folders, strURL);
    if (!strSub.empty())
        strReplacement += strSub + u"/";
    // Every occurrence of the prefix ends in a separator, so all of them lie before the file name.
    std::u16string strOut(strURL.substr(0, nSeparator + 1));
    ReplaceAll(strOut, strPrefix, strReplacement);
    AppendFileNamePart(strOut, strURL.substr(nSeparator + 1));
    return strOut;
}

void AppendAttributeValue(std::u16string& strOut, std::u16string_view strValue)
{
    for (size_t nQuote = strValue.find(u'"'); nQuote != std::u16string_view::npos; nQuote = strValue.find(u'"')) {
        strOut.append(strValue.substr(0, nQuote));
        strOut.append(u"&quot;"sv);
        strValue.remove_prefix(nQuote + 1);
    }
    strOut.append(strValue);
}

}  // namespace Output
