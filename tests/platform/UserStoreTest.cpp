/*
 * Tests the user store from its text form upwards: parsing and writing strings, then CUserStore on
 * a real file, then the default path, and last the profile functions that keep their values in it.
 * The file tests hold a CTempConfigHome, whose StoreFile is where a default CUserStore reads and
 * writes. Values are often read back through a second CUserStore or from the file itself, so that
 * they are known to have reached the disk.
 */
#include "platform/HostApplication.h"
#include "platform/UserStore.h"

#include "tests/support/Files.h"
#include "tests/support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Creates the folders above the file first, since an output stream does not. Binary mode keeps the
// bytes as given.
void WriteFile(const std::filesystem::path& path, const std::string& strText)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
}

TEST(UserStoreFormat, EveryValueTextSurvivesWritingAndReading)
{
    // The values are those that a line of quoted text could lose: quotes, backslashes, line
    // breaks, an embedded NUL and lone surrogates, which have no valid UTF-8 form. The length 10
    // is given because the constructor would otherwise stop at the NUL.
    const std::u16string values[] = {
        u"https://example.com/|",       u"",
        u"a \"quoted\" \\ back\\slash", u"line\nbreak\r\ttab",
        u"Zürich \U0001F600",           std::u16string(u"nul\0inside", 10),
        u"\xD800 lone \xDC00",          u"\x7F\x01",
    };
    CUserStoreDocument document;
    for (size_t i = 0; i < std::size(values); ++i)
        document.SetValue(u"Software\\V\\v\\Odd", u"Value" + std::u16string(1, char16_t(u'0' + i)), values[i]);
    const std::string strText = WriteUserStore(document);
    // A carriage return inside a value must be written as an escape; a raw one could be taken for
    // part of a line ending.
    EXPECT_EQ(strText.find('\r'), std::string::npos);
    const CUserStoreDocument read = ParseUserStore(strText);
    for (size_t i = 0; i < std::size(values); ++i) {
        // Key and value names are looked up in another case than they were set in, because both
        // ignore case.
        const CStoreValue* pValue =
            read.FindValue(u"SOFTWARE\\v\\V\\odd", u"value" + std::u16string(1, char16_t(u'0' + i)));
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->strValue, values[i]) << i;
    }
    EXPECT_EQ(WriteUserStore(read), strText);
}

TEST(UserStoreFormat, LinesOfAnotherFormAreKeptAsTheyStand)
{
    // Three lines do not parse as values: one without quotes, one with an unknown escape and one
    // that is not UTF-8. They cannot be found as values, but writing must give them back byte for
    // byte.
    const std::string strText =
        "; written by hand\n"
        "[Software\\V\\v\\URL_History]\n"
        "\"URL_History0\"=\"a|\"\n"
        "URL_History1=no quotes\n"
        "\"URL_History2\"=\"bad \\q escape\"\n"
        "\"URL_History3\"=\"\xff\xfe not UTF-8\"\n"
        "[Software\\V\\v\\Settings]\n"
        "\"LastExpanded\"=\"Products\"\n";
    CUserStoreDocument document = ParseUserStore(strText);
    EXPECT_EQ(WriteUserStore(document), strText);
    EXPECT_EQ(document.FindValue(u"Software\\V\\v\\URL_History", u"URL_History1"), nullptr);
    // Setting one value may change only its own line; the unreadable neighbours in the same
    // section have to survive the edit.
    document.SetValue(u"Software\\V\\v\\URL_History", u"URL_History0", u"b|");
    const std::string strChanged = WriteUserStore(document);
    EXPECT_NE(strChanged.find("URL_History1=no quotes\n"), std::string::npos);
    EXPECT_NE(strChanged.find("\"URL_History0\"=\"b|\"\n"), std::string::npos);
    EXPECT_NE(strChanged.find("\xff\xfe not UTF-8"), std::string::npos);
}

class UserStore : public ::testing::Test {
protected:
    CTempConfigHome m_Home;
};

TEST_F(UserStore, LivesInTheConfigFolderAndWritesWithoutLeavingTemporaryFiles)
{
    CUserStore store;
    EXPECT_EQ(store.GetPath(), m_Home.StoreFile());
    EXPECT_EQ(store.ReadValue(u"Software\\V\\v\\K", u"A"), std::nullopt);
    EXPECT_EQ(store.CreateKey(u"Software\\V\\v\\K"), ERROR_SUCCESS);
    EXPECT_EQ(store.WriteValue(u"Software\\V\\v\\K", u"A", u"first"), ERROR_SUCCESS);
    // The other spelling reaches the same value, and the file keeps the spelling of the first
    // write: one key, one "A", with the second text.
    EXPECT_EQ(store.WriteValue(u"software\\v\\v\\k", u"a", u"second"), ERROR_SUCCESS);
    EXPECT_EQ(CUserStore().ReadValue(u"Software\\V\\v\\K", u"A"), u"second");
    EXPECT_EQ(ReadText(m_Home.StoreFile()), "[Software\\V\\v\\K]\n\"A\"=\"second\"\n");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_Home.StoreFile().parent_path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // The lock file stays next to the store after the write, so it belongs to the expected
    // listing. A temporary would appear as a third name.
    EXPECT_EQ(files, (std::vector<std::string>{"user-store.reg", "user-store.reg.lock"}));
}

TEST_F(UserStore, AStoreThatCannotBeWrittenFailsWithAccessDenied)
{
    // A file where the store's folder should be: no user, not even root, can write below it.
    WriteFile(m_Home.Folder() / "placeholder", "");
    std::filesystem::rename(m_Home.Folder() / "placeholder", m_Home.Folder() / "vantra");
    CUserStore store;
    // Writing reports the failure, while reading below only finds no value, the same answer as for
    // a store that does not exist yet.
    EXPECT_EQ(store.CreateKey(u"Software\\V\\v\\K"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.WriteValue(u"Software\\V\\v\\K", u"A", u"x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.ReadValue(u"Software\\V\\v\\K", u"A"), std::nullopt);
}

TEST_F(UserStore, AnOversizedStoreIsNeitherReadNorRewritten)
{
    std::string strHuge = "[Software\\V\\v\\K]\n\"A\"=\"x\"\n";
    // One byte over the limit, filled up with the comment character. The value A at the front is
    // well formed, so getting nothing back shows that the file is refused as a whole and not read
    // up to the limit.
    strHuge.resize(CUserStore::g_nMaxStoreBytes + 1, ';');
    WriteFile(m_Home.StoreFile(), strHuge);
    CUserStore store;
    EXPECT_EQ(store.ReadValue(u"Software\\V\\v\\K", u"A"), std::nullopt);
    // Writing has to fail as well: a store that was not read would be replaced by one holding only
    // B.
    EXPECT_EQ(store.WriteValue(u"Software\\V\\v\\K", u"B", u"y"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(std::filesystem::file_size(m_Home.StoreFile()), strHuge.size());
}

TEST_F(UserStore, AStoreThatIsASymbolicLinkStaysOneAndItsTargetIsReplaced)
{
    // Users who keep their settings in a synchronised folder link the store there.
    const std::filesystem::path shared = m_Home.Folder() / "synced" / "store.reg";
    WriteFile(shared, "[Software\\V\\v\\K]\n\"A\"=\"old\"\n");
    std::filesystem::permissions(shared, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    std::filesystem::create_directories(m_Home.StoreFile().parent_path());
    // The target is relative to the link's own folder, so resolving it from the current folder
    // would miss the file.
    std::filesystem::create_symlink("../synced/store.reg", m_Home.StoreFile());
    CUserStore store;
    EXPECT_EQ(store.CreateKey(u"Software\\V\\v\\K"), ERROR_SUCCESS);
    EXPECT_EQ(store.WriteValue(u"Software\\V\\v\\K", u"A", u"new"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_symlink(m_Home.StoreFile()));
    EXPECT_EQ(ReadText(shared), "[Software\\V\\v\\K]\n\"A\"=\"new\"\n");
    // The replaced target keeps its mode of 0640, as a file that is not a link does.
    EXPECT_EQ(std::filesystem::status(shared).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(UserStore, KeyPathsThatTheTextCannotHoldAreRefused)
{
    CUserStore store;
    EXPECT_EQ(store.CreateKey(u""), ERROR_BADKEY);
    // Written as it stands, this path would close its own header line and open a second key called
    // Other.
    EXPECT_EQ(store.CreateKey(u"Software\\a]\n[Other"), ERROR_BADKEY);
    EXPECT_EQ(store.WriteValue(u"Software\\line\nbreak", u"A", u"x"), ERROR_BADKEY);
    // The paths are refused before the disk is touched, so not even an empty store appears.
    EXPECT_FALSE(std::filesystem::exists(m_Home.StoreFile()));
}

TEST(UserStorePath, FollowsXdgConfigHomeAndFallsBackToHome)
{
    const CTempConfigHome home;
    EXPECT_EQ(CUserStore::DefaultPath(), home.StoreFile());
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string strOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
    EXPECT_EQ(CUserStore::DefaultPath(), std::filesystem::path("/home/someone/.config/vantra/user-store.reg"));
    ::unsetenv("HOME");
    // With neither variable usable the path is empty, not one relative to the current folder, and
    // the write below fails instead of creating a file somewhere.
    EXPECT_EQ(CUserStore::DefaultPath(), std::filesystem::path());
    EXPECT_EQ(CUserStore().CreateKey(u"Software\\V"), ERROR_ACCESS_DENIED);
    ::setenv("HOME", strOldHome.c_str(), 1);
}

class HostApplication : public ::testing::Test {
protected:
    // Environment variables belong to the whole process, so names set by one test would otherwise
    // reach the tests after it.
    void TearDown() override
    {
        ::unsetenv("VANTRA_REGISTRY_KEY");
        ::unsetenv("VANTRA_PROFILE_NAME");
    }
    CTempConfigHome m_Home;
};

TEST_F(HostApplication, NamesComeFromTheHostsSettingsWithDefaults)
{
    EXPECT_EQ(GetHostKeyPath(u"URL_History"), u"Software\\Vantra\\vantra\\URL_History");
    ::setenv("VANTRA_REGISTRY_KEY", "Acme Sites", 1);
    ::setenv("VANTRA_PROFILE_NAME", "Builder 7", 1);
    // An empty section gives the profile key itself, without a trailing backslash.
    EXPECT_EQ(GetHostKeyPath(u""), u"Software\\Acme Sites\\Builder 7");
    // A name that would reach into another key is not taken.
    ::setenv("VANTRA_REGISTRY_KEY", "..\\Other", 1);
    ::setenv("VANTRA_PROFILE_NAME", "", 1);
    // The name with a backslash and the empty name each fall back to their own default, so the
    // path keeps its fixed depth below Software.
    EXPECT_EQ(GetHostKeyPath(u"Settings"), u"Software\\Vantra\\vantra\\Settings");
}

TEST_F(HostApplication, TheSettingsStoreIsTheProfileKeyOfTheUserStore)
{
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", u"none"), u"none");
    EXPECT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", u"Products"));
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded"), u"Products");
    // Read through the store directly, which ties the profile functions to the exact key path and
    // not just to each other.
    EXPECT_EQ(CUserStore().ReadValue(u"Software\\Vantra\\vantra\\Settings", u"LastExpanded"), u"Products");
}

}  // namespace
