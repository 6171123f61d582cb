// The host places its own support files by its publish-folder list, and refuses entries that would
// lead out of the publish folder or into a link.
#include "host/HostPublishFolders.h"

#include <gtest/gtest.h>

// The name is judged by what follows its last dot, so backup.tar.gz goes by gz, while the dot in
// dir.js/README belongs to a folder and gives no extension. For js, the later Js entry replaces
// first, and its third field plays no part.
TEST(HostPublishFolders, TheLastEntryForAnExtensionWinsInLowerCase)
{
    const std::vector<std::u16string> folders = {u"js|first", u"TTF|Fonts", u"Js|Scripts|ignored", u"gz|archives",
                                                 u"png"};
    struct Case {
        std::u16string strName;
        std::u16string strFolder;
    };
    const Case aCases[] = {
        {u"jquery-1.11.1.min.js", u"scripts"},
        {u"fontawesome-webfont.TTF", u"fonts"},
        {u"backup.tar.gz", u"archives"},
        {u"picture.png", u""},
        {u"README", u""},
        {u"dir.js/README", u""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(HostSubFolder(folders, c.strName), c.strFolder);
    EXPECT_EQ(HostSubFolder({}, u"a.js"), u"");
}

TEST(HostPublishFolders, EntriesThatLeaveThePublishFolderOrBreakLinksAreRefused)
{
    // Two dots are refused only as a whole path segment: my..scripts is an ordinary name, while
    // a/../../up climbs one level above the publish folder.
    for (const std::u16string_view strGood :
         {u"js|scripts", u"pdf|files/docs", u"png", u"x|", u"js|my..scripts", u"ü|ärger"})
        EXPECT_FALSE(FolderEntryProblem(strGood)) << std::string(strGood.begin(), strGood.end());
    for (const std::u16string_view strBad : {u"js|/etc", u"js|../up", u"js|a/../../up", u"js|..", u"js|a\"b", u"js|a'b",
                                             u"js|<b>", u"js|a\\b", u"js|a\nb"})
        EXPECT_TRUE(FolderEntryProblem(strBad));
}
