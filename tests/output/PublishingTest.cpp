// Publishing: the client script written out of the module, linked local files copied beside the page.
#include "tests/output/OutputTestSupport.h"
#include "tests/output/RichMenu.h"

#include "output/LocalFiles.h"
#include "output/Publishing.h"
#include "resources/ModuleResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Publishes menus into scratch folders and judges the result by the files found on disk. The
// Publishing fixture holds a source folder, a publish folder and the extension object; a test
// writes its sources and sets the sub-folder list and menu items before it calls CopyFiles, which
// works from all of them. FileLink makes the links, FilesBelow lists the whole result so that a
// stray file fails too, and ResolvedLink turns a markup link back into a path to look up among the
// copies. CopyFiles returns 1 even when sources are missing, so its result alone proves little.
void WriteText(const fs::path& path, const std::string& strText)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
}

std::u16string FileLink(const fs::path& path)
{
    return u"file://" + Utf8ToUtf16(path.string());
}

// Every file below the folder, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, so an empty one does not show in a comparison.
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    }
    // The iterator's order is unspecified. Sorting fixes it, and expected lists must therefore be
    // written in sorted order.
    std::sort(files.begin(), files.end());
    return files;
}

// What the browser asks for when it follows a relative link of the markup from the page's folder.
std::string ResolvedLink(const std::u16string& strLink)
{
    // The first two characters are dropped unchecked, so the caller makes sure that they are "./".
    std::string strPath = Utf8(strLink.substr(2));  // after "./"
    std::string strDecoded;
    for (size_t n = 0; n < strPath.size(); ++n) {
        // A % counts as an escape only with two characters after it; they must be hex digits, or
        // stoi throws. In a%20b the % at 1 gives a blank, n moves to 3, and the loop goes on at b.
        // Decoding works byte by byte, so %C3%BC yields the two UTF-8 bytes of one letter.
        if (strPath[n] == '%' && n + 2 < strPath.size()) {
            strDecoded.push_back(static_cast<char>(std::stoi(strPath.substr(n + 1, 2), nullptr, 16)));
            n += 2;
        } else {
            strDecoded.push_back(strPath[n]);
        }
    }
    return strDecoded;
}

// GoogleTest builds a new fixture for each test, so both folders start empty and no menu carries
// over.
class Publishing : public ::testing::Test {
protected:
    fs::path Source(const std::string& strName) const { return m_sources.Path() / strName; }
    fs::path Published(const std::string& strName) const { return m_publish.Path() / strName; }
    // The temporary string from HostPath lives until the whole call expression ends, so the
    // pointer stays valid throughout CopyFiles.
    int32_t Publish() { return m_object.CopyFiles(m_publish.HostPath().c_str(), u"unused"); }

    CTempFolder m_sources;
    CTempFolder m_publish;
    CCorvaneExtension m_object;
};

}  // namespace

TEST_F(Publishing, ScriptIsWrittenIntoTheScriptFolder)
{
    m_object.m_PublishFolders = {u"js|scripts"};
    EXPECT_EQ(Publish(), 1);
    EXPECT_TRUE(fs::is_directory(Published("scripts")));
    // The expected bytes come from the module's own resource. The null check must stop the test,
    // as the pointer is dereferenced next.
    const CModuleResource* pScript = FindModuleResource(u"JS", u"CV.VANTRAMENU.JS");
    ASSERT_NE(pScript, nullptr);
    EXPECT_EQ(ReadText(Published("scripts/cv.vantramenu.js")), std::string(pScript->data.begin(), pScript->data.end()));
    EXPECT_EQ(FilesBelow(m_publish.Path()), (std::vector<std::string>{"scripts/cv.vantramenu.js"}));
}

TEST(WriteResourceToFile, WritesTheResourceBytesUnderItsName)
{
    CTempFolder folder;
    const CModuleResource* pBitmap = FindModuleResource(u"BITMAP", u"31245");
    ASSERT_NE(pBitmap, nullptr);
    const std::string strBytes(pBitmap->data.begin(), pBitmap->data.end());

    // HostPath already ends in a slash, so this folder ends in three; the type is also given in
    // lower case. Neither may change the outcome.
    EXPECT_TRUE(Output::WriteResourceToFile(u"31245", u"bitmap", folder.HostPath() + u"//"));
    EXPECT_EQ(ReadText(folder.Path() / "31245"), strBytes);
    // Again over the first copy, from a folder given without its closing separator.
    WriteText(folder.Path() / "31245", "old");
    EXPECT_TRUE(Output::WriteResourceToFile(u"31245", u"BITMAP", Utf8ToUtf16(folder.Path().string())));
    EXPECT_EQ(ReadText(folder.Path() / "31245"), strBytes);

    // No such resource: success, nothing written.
    EXPECT_TRUE(Output::WriteResourceToFile(u"nothing.js", u"JS", folder.HostPath()));
    EXPECT_FALSE(fs::exists(folder.Path() / "nothing.js"));
    // A folder that does not exist, or no folder at all: failure, and no file is left anywhere.
    EXPECT_FALSE(Output::WriteResourceToFile(u"31245", u"BITMAP", folder.HostPath() + u"missing/"));
    EXPECT_FALSE(Output::WriteResourceToFile(u"31245", u"BITMAP", u""));
    EXPECT_EQ(FilesBelow(folder.Path()), (std::vector<std::string>{"31245"}));
}

TEST_F(Publishing, LinkedFilesAtAnyDepthAreCopiedIntoTheirSubFolders)
{
    WriteText(Source("docs/price list.pdf"), "pdf");
    WriteText(Source("deep/notes.txt"), "txt");
    WriteText(Source("photo.JPG"), "jpg");
    m_object.m_PublishFolders = {u"pdf|files", u"txt|text/plain"};
    // The links sit at levels one, three and four, so the copying has to pass through items
    // without a link. No entry covers jpg, so photo.JPG goes straight into the publish folder. The
    // https link ends in .pdf but yields no copy.
    m_object.SetMenuItems({
        MakeItem(u"a", FileLink(Source("docs/price list.pdf")).c_str()),
        MakeItem(u"b", u"", u"", u"",
                 {MakeItem(u"c", u"", u"", u"",
                           {MakeItem(u"d", FileLink(Source("deep/notes.txt")).c_str(), u"", u"",
                                     {MakeItem(u"e", FileLink(Source("photo.JPG")).c_str())})})}),
        MakeItem(u"f", u"https://example.org/a.pdf"),
    });
    EXPECT_EQ(Publish(), 1);
    std::vector<std::string> expected = {"files/price list.pdf", "photo.JPG", "text/plain/notes.txt"};
    // The script is expected only if the module holds it. It goes to the front because the list is
    // sorted and "cv" comes before "files".
    if (FindModuleResource(u"JS", u"CV.VANTRAMENU.JS"))
        expected.insert(expected.begin(), "cv.vantramenu.js");
    EXPECT_EQ(FilesBelow(m_publish.Path()), expected);
    EXPECT_EQ(ReadText(Published("text/plain/notes.txt")), "txt");

    // Publishing again overwrites the copies with the sources as they are now.
    WriteText(Source("docs/price list.pdf"), "new pdf");
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadText(Published("files/price list.pdf")), "new pdf");
    EXPECT_EQ(FilesBelow(m_publish.Path()), expected);

    // The public member copies one item's files, its sub-items' included.
    fs::remove_all(Published("text"));
    fs::remove(Published("photo.JPG"));
    // Item 1 has no link of its own; the files hang two and three levels below it. Their earlier
    // copies were deleted first, since leftovers would satisfy the checks.
    m_object.CopyLinkedFiles(m_publish.HostPath(), m_object.GetMenuItems()[1]);
    EXPECT_EQ(ReadText(Published("text/plain/notes.txt")), "txt");
    EXPECT_EQ(ReadText(Published("photo.JPG")), "jpg");
}

TEST_F(Publishing, MarkupLinksAndCopiesAgree)
{
    m_object.m_PublishFolders = {u"pdf|files", u"txt|text"};
    // In a link, an unencoded # or ? would cut the path short, and a raw % could be taken for an
    // escape. A backslash is legal in a POSIX name but separates folders in a Windows path. The
    // literal with \xC3\xBC is split because a hex escape takes in every hex digit that follows,
    // here the b and e of "ber".
    const std::vector<std::string> names = {"plain.pdf",
                                            "with blanks.PDF",
                                            "C# 100%?.txt",
                                            "a\"b<c>&amp.pdf",
                                            "\xC3\xBC"
                                            "ber.pdf",
                                            "no extension",
                                            "back\\slash.pdf"};
    std::vector<CMenuItem> items;
    for (const std::string& strName : names) {
        WriteText(Source("folder/" + strName), strName);
        items.push_back(MakeItem(u"x", FileLink(Source("folder/" + strName)).c_str()));
    }
    m_object.SetMenuItems(items);
    EXPECT_EQ(Publish(), 1);
    for (const CMenuItem& item : m_object.GetMenuItems()) {
        const std::u16string strLink = m_object.GetRealURL(item.m_strURL.ToString());
        ASSERT_EQ(strLink.substr(0, 2), u"./") << Utf8(strLink);
        const std::string strCopy = ResolvedLink(strLink);
        // The last component of the link, at its later separator, is the copied file's name.
        const std::string strSourceName = Utf8(Output::FileNameOf(item.m_strURL.View()));
        // The decoded link may begin with a sub-folder, such as files/plain.pdf, so only its last
        // component is compared here; the next check uses the full path.
        EXPECT_EQ(fs::path(strCopy).filename().string(), strSourceName) << strCopy;
        EXPECT_TRUE(fs::is_regular_file(Published(strCopy))) << strCopy;
    }
}

TEST_F(Publishing, MissingAndUnreadableSourcesArePassedOver)
{
    WriteText(Source("good.pdf"), "good");
    WriteText(Source("secret.pdf"), "secret");
    ::chmod(Source("secret.pdf").c_str(), 0);
    const bool bCanReadAnyway = std::ifstream(Source("secret.pdf")).good();  // root reads everything
    // A folder named like a document: the path exists but is no file to copy.
    fs::create_directories(Source("folder.pdf"));
    // The readable file comes last, which shows that the failures before it do not end the run.
    m_object.SetMenuItems({
        MakeItem(u"missing", FileLink(Source("missing.pdf")).c_str()),
        MakeItem(u"unreadable", FileLink(Source("secret.pdf")).c_str()),
        MakeItem(u"a folder", FileLink(Source("folder.pdf")).c_str()),
        MakeItem(u"good", FileLink(Source("good.pdf")).c_str()),
    });
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadText(Published("good.pdf")), "good");
    EXPECT_FALSE(fs::exists(Published("missing.pdf")));
    EXPECT_FALSE(fs::exists(Published("folder.pdf")));
    EXPECT_EQ(fs::exists(Published("secret.pdf")), bCanReadAnyway);
    for (const std::string& strFile : FilesBelow(m_publish.Path()))
        EXPECT_EQ(strFile.find(".tmp"), std::string::npos) << strFile;  // no half-written file
}

TEST_F(Publishing, CopiesAlwaysLandInsideThePublishFolder)
{
    CTempFolder outside;
    WriteText(Source("a.pdf"), "a");
    // The system resolves sub/.. only if sub exists, so the climbing link needs this folder.
    fs::create_directories(Source("sub"));
    // The site lies one level below the scratch folder, so a copy that climbed out of it by one
    // step would still appear in FilesBelow.
    const fs::path site = m_publish.Path() / "site";
    const std::u16string strSite = Utf8ToUtf16(site.string());  // without its closing separator
    m_object.SetMenuItems({
        MakeItem(u"dots", u"file://../../../../../../../../../../tmp/.."),
        MakeItem(u"dot", (FileLink(m_sources.Path()) + u"/.").c_str()),
        MakeItem(u"folder only", (FileLink(m_sources.Path()) + u"/").c_str()),
        MakeItem(u"nul"),
        MakeItem(u"no folder", u"file://a.pdf"),
        MakeItem(u"climbing", FileLink(Source("sub/../a.pdf")).c_str()),
    });
    // A NUL would end the name early for the system, so that the copy would land elsewhere.
    EditMenuItems(m_object, [&](std::vector<CMenuItem>& items) {
        // The link is set here because a NUL-terminated argument to MakeItem would lose everything
        // from the NUL on. The one-character string keeps the NUL inside the joined text.
        items[3].m_strURL = FileLink(Source("a.pdf")) + std::u16string(1, u'\0') + u"/../../x";
    });
    EXPECT_EQ(m_object.CopyFiles(strSite.c_str(), nullptr), 1);

    // Only the climbing link names a real file: it lands in the site by its own name.
    std::vector<std::string> expected = {"site/a.pdf"};
    if (FindModuleResource(u"JS", u"CV.VANTRAMENU.JS"))
        expected.push_back("site/cv.vantramenu.js");
    EXPECT_EQ(FilesBelow(m_publish.Path()), expected);
    EXPECT_EQ(FilesBelow(m_sources.Path()), (std::vector<std::string>{"a.pdf"}));
    EXPECT_EQ(ReadText(site / "a.pdf"), "a");

    // No publish folder at all: nothing is written anywhere.
    EXPECT_EQ(m_object.CopyFiles(u"", u""), 1);
    EXPECT_EQ(m_object.CopyFiles(nullptr, nullptr), 1);
}

TEST_F(Publishing, OnlyLinksThatBeginWithTheFileSchemeCopyAFile)
{
    WriteText(Source("secret.pdf"), "secret");
    WriteText(Source("public.pdf"), "public");
    // The folder name is literal text, but a browser would decode it to "..". The markup must
    // therefore encode the % itself, so that decoding once gives %2e%2e again.
    m_object.m_PublishFolders = {u"pdf|%2e%2e"};
    // The first two links contain a file link further in, behind a web address or plain text.
    // Neither may copy secret.pdf.
    m_object.SetMenuItems({
        MakeItem(u"query", (u"http://example.com/?u=" + FileLink(Source("secret.pdf"))).c_str()),
        MakeItem(u"text", (u"see " + FileLink(Source("secret.pdf"))).c_str()),
        MakeItem(u"file", FileLink(Source("public.pdf")).c_str()),
    });
    EXPECT_EQ(Publish(), 1);
    std::vector<std::string> expected = {"%2e%2e/public.pdf"};
    if (FindModuleResource(u"JS", u"CV.VANTRAMENU.JS"))
        expected.push_back("cv.vantramenu.js");
    EXPECT_EQ(FilesBelow(m_publish.Path()), expected);
    // The link names the copy exactly, although its folder looks like a step out.
    EXPECT_EQ(ResolvedLink(m_object.GetRealURL(FileLink(Source("public.pdf")))), "%2e%2e/public.pdf");
}

TEST_F(Publishing, CopyingAFileOntoItselfKeepsIt)
{
    // With no sub-folder list the target is the publish folder itself, so source and target are
    // the same file. Emptying the target before reading the source would lose the text.
    WriteText(Published("doc.pdf"), "itself");
    m_object.SetMenuItems({MakeItem(u"x", FileLink(Published("doc.pdf")).c_str())});
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadText(Published("doc.pdf")), "itself");
}
