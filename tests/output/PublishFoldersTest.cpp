// The host's publish-folder list: which sub-folder a kind of file goes to, and making it.
#include "tests/output/OutputTestSupport.h"

#include "extension/CorvaneExtension.h"
#include "output/PublishFolders.h"

#include <gtest/gtest.h>

TEST(PublishFolders, SubFolderFollowsTheExtension)
{
    struct Case {
        Output::CFolderList folders;
        const char16_t* pszName;
        const char16_t* pszFolder;
    };
    const Case aCases[] = {
        {{u"pdf|files"}, u"price list.pdf", u"files"},
        {{u"pdf|files"}, u"C:\\Docs\\PRICE.PDF", u"files"},
        {{u"PDF|Files"}, u"a.pdf", u"files"},           // entries compare and answer in lower case
        {{u"pdf|files"}, u"README", u""},               // no extension
        {{u"pdf|files"}, u"C:\\my.docs\\README", u""},  // a dot in a folder is no extension
        {{u"pdf|files"}, u"/home/my.docs/README", u""},
        {{}, u"a.pdf", u""},                               // no list
        {{u"pdf|files", u"pdf|docs"}, u"a.pdf", u"docs"},  // the last entry wins
        {{u"pdf|files", u"pdf"}, u"a.pdf", u""},           // even one without a folder
        {{u"pdf"}, u"a.pdf", u""},
        {{u"gz|archives", u"tar|tarballs"}, u"a.tar.gz", u"archives"},  // the last extension counts
        {{u"js|scripts|x"}, u"x.js", u"scripts"},                       // a third field is read by nobody
        {{u"pdf|files"}, u"a.pdfx", u""},
        {{u"|root"}, u"a.", u"root"},                          // a bare dot is an empty extension
        {{u"\u00C4|\u00C4rger"}, u"x.\u00E4", u"\u00E4rger"},  // lower case beyond ASCII
    };
    for (const Case& c : aCases) {
        Output::CFolderList folders = c.folders;
        EXPECT_EQ(Output::GetPublishSubFolder(folders, c.pszName), c.pszFolder) << Utf8(c.pszName);
    }
}

TEST(PublishFolders, LookupLowerCasesTheListItself)
{
    CCorvaneExtension object;
    CStringArray folders = {u"PDF|Files", u"Js|Scripts"};
    object.SetPublishFolders(folders);
    EXPECT_EQ(object.GetPublishSubFolder(u"x.js"), u"scripts");
    EXPECT_EQ(object.m_PublishFolders, (CStringArray{u"pdf|files", u"js|scripts"}));
    EXPECT_EQ(folders, (CStringArray{u"PDF|Files", u"Js|Scripts"}));  // the host's copy is its own

    CStringArray second = {u"txt|text"};
    object.SetPublishFolders(second);
    EXPECT_EQ(object.GetPublishSubFolder(u"a.pdf"), u"");
    EXPECT_EQ(object.GetPublishSubFolder(u"a.txt"), u"text");
}

TEST(PublishFolders, PreparingMakesTheSubFolder)
{
    CTempFolder temp;
    CCorvaneExtension object;
    object.m_PublishFolders = {u"pdf|files", u"txt|docs/text"};
    const std::u16string strPublish = temp.HostPath() + u"site/";

    EXPECT_EQ(object.PrepareImagesFolder(strPublish, u"a.pdf"), u"files/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "site" / "files"));
    EXPECT_EQ(object.PrepareImagesFolder(strPublish, u"b.txt"), u"docs/text/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "site" / "docs" / "text"));
    // Without a sub-folder the publish folder itself is made, and nothing is returned.
    const std::u16string strOther = temp.HostPath() + u"other/";
    EXPECT_EQ(object.PrepareImagesFolder(strOther, u"c.jpg"), u"");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "other"));
}

TEST(PublishFolders, CreateFoldersMakesEveryFolderAlongThePath)
{
    CTempFolder temp;
    Output::CreateFolders(temp.HostPath() + u"a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b" / "c"));
    // Existing folders and folders that cannot be made are passed over.
    Output::CreateFolders(temp.HostPath() + u"a/b/c/");
    std::ofstream(temp.Path() / "file") << "x";
    Output::CreateFolders(temp.HostPath() + u"file/sub");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "file" / "sub"));
    Output::CreateFolders(u"");
}
