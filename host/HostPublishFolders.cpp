/*
 * Finds the sub-folder that a list of "extension|folder" entries gives a file name, and builds the
 * page's link to that file. HostFileLink takes its folder from HostSubFolder, so the link and the
 * place agree; without a folder the link is the bare name. FolderEntryProblem judges a single
 * entry on its own and is not called by the other two.
 */
#include "host/HostPublishFolders.h"

#include "host/ShownText.h"
#include "platform/WideString.h"

namespace {

std::u16string ExtensionOf(std::u16string_view strFileName)
{
    // Only the last path part is searched, so a dot in a folder name does not count: "a.b/readme"
    // has no extension, while "Docs/Plan.PDF" gives "pdf".
    const size_t nSlash = strFileName.find_last_of(u"/\\");
    const std::u16string_view strLast =
        nSlash == std::u16string_view::npos ? strFileName : strFileName.substr(nSlash + 1);
    const size_t nDot = strLast.rfind(u'.');
    return nDot == std::u16string_view::npos ? std::u16string() : MakeLower(strLast.substr(nDot + 1));
}

bool IsUnfitForLinks(char16_t ch)
{
    return ch < 0x20 || ch == 0x7F || std::u16string_view(u"\"'<>\\").find(ch) != std::u16string_view::npos;
}

bool HasParentStep(std::u16string_view strFolder)
{
    while (!strFolder.empty()) {
        const size_t nSlash = strFolder.find(u'/');
        // Whole steps are compared, so "a/../b" is caught and "a..b" is not. In the last step
        // nSlash is npos and substr takes all that remains.
        if (strFolder.substr(0, nSlash) == u"..")
            return true;
        strFolder = nSlash == std::u16string_view::npos ? std::u16string_view() : strFolder.substr(nSlash + 1);
    }
    return false;
}

}  // namespace

std::u16string HostSubFolder(const std::vector<std::u16string>& folders, std::u16string_view strFileName)
{
    const std::u16string strExtension = ExtensionOf(strFileName);
    std::u16string strFolder;
    // Leaving early keeps an entry with an empty extension, such as "|files", from catching names
    // that have none.
    if (strExtension.empty())
        return strFolder;
    // The loop does not stop at a match, which is what lets a later entry win: "pdf|a" followed by
    // "pdf|b" gives "b".
    for (const std::u16string& strEntry : folders) {
        const std::u16string strLower = MakeLower(strEntry);
        if (GetField(strLower, 0, u'|') == strExtension)
            strFolder = GetField(strLower, 1, u'|');
    }
    return strFolder;
}

std::u16string HostFileLink(const std::vector<std::u16string>& folders, std::u16string_view strFileName)
{
    const std::u16string strFolder = HostSubFolder(folders, strFileName);
    if (strFolder.empty())
        return std::u16string(strFileName);
    std::u16string strLink;
    for (const char16_t ch : strFolder) {
        switch (ch) {
        // The percent sign is encoded too, or a folder really named "a%20b" would be decoded to
        // another name; it becomes "a%2520b". Slashes pass unchanged, so nested folders stay
        // nested.
        case u'%': strLink += u"%25"; break;
        case u'#': strLink += u"%23"; break;
        case u'?': strLink += u"%3F"; break;
        case u'&': strLink += u"%26"; break;
        default: strLink += ch; break;
        }
    }
    return strLink + u"/" + std::u16string(strFileName);
}

std::optional<std::string> FolderEntryProblem(std::u16string_view strEntry)
{
    // The folder is checked as written, before any lower-casing, and an entry with an empty folder
    // passes.
    const std::u16string_view strFolder = GetField(strEntry, 1, u'|');
    const std::string strQuoted = "the folder of " + QuotedText(strEntry);
    for (const char16_t ch : strFolder) {
        if (IsUnfitForLinks(ch))
            return strQuoted + " holds a character that links cannot carry";
    }
    if (!strFolder.empty() && strFolder.front() == u'/')
        return strQuoted + " is absolute; it must lie inside the publish folder";
    if (HasParentStep(strFolder))
        return strQuoted + " steps out with \"..\"; it must lie inside the publish folder";
    return std::nullopt;
}
