// Files written whole: with an unnamed file and, as on file systems without one, a named temporary.
#include "platform/AtomicFile.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder of its own for one test, created with a unique name and removed with all its contents
// at the end of the scope, also when an assertion returns early.
class CFolder {
public:
    CFolder()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string strTemplate = (fs::temp_directory_path() / "vantra-atomic-XXXXXX").string();
        m_path = ::mkdtemp(strTemplate.data());
    }
    ~CFolder() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The text is captured by value because the writer may be called after the argument is gone. A
// short write counts as failure, not only an error return.
Platform::CFileWriter Writing(const std::string& strText)
{
    return [strText](int fd) {
        return ::write(fd, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
    };
}

// The parameter: whether the file is written as an unnamed file (else through a named temporary).
class AtomicFile : public ::testing::TestWithParam<bool> {
protected:
    // Both ways share one signature and return 0 or an errno value, so each TEST_P body states the
    // same promises for both.
    int Write(const fs::path& target, Platform::EPlacement ePlacement, const Platform::CFileWriter& write)
    {
        return GetParam() ? Platform::WriteFileAtomically(target, ePlacement, write)
                          : Platform::WriteFileThroughNamedTemporary(target, ePlacement, write);
    }
    CFolder m_folder;
};

}  // namespace

TEST_P(AtomicFile, ReplacesWholeKeepingThePermissionBits)
{
    // The mode 0640 differs from the 0644 that a new file gets under the common umask of 022, so
    // bits that were not carried over would show.
    const fs::path target = m_folder.Path() / "project.vproj";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0640);
    ASSERT_EQ(Write(target, Platform::EPlacement::Replace, Writing("new")), 0);
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(PermissionBits(target), 0640u);
    EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"project.vproj"});
}

TEST_P(AtomicFile, CreatesOnlyWhereNothingIs)
{
    const fs::path target = m_folder.Path() / "new.vproj";
    ASSERT_EQ(Write(target, Platform::EPlacement::CreateNew, Writing("first")), 0);
    // A new file gets the mode that a plain open with 0666 would give it under the process's
    // umask.
    EXPECT_EQ(PermissionBits(target), 0666u & ~CurrentUmask());
    // The second call must fail with EEXIST and leave the first text, so creation never replaces.
    // The folder listing shows that the refused attempt left no temporary behind.
    EXPECT_EQ(Write(target, Platform::EPlacement::CreateNew, Writing("second")), EEXIST);
    EXPECT_EQ(ReadText(target), "first");
    EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"new.vproj"});
}

TEST_P(AtomicFile, AFailedWriteLeavesTheTargetAndNothingElse)
{
    const fs::path target = m_folder.Path() / "page.html";
    std::ofstream(target) << "old";
    // The writer fails the way a full disk does, before a byte is written. Only a nonzero result
    // is asked for, while the missing folder further down must give ENOENT exactly.
    EXPECT_NE(Write(target, Platform::EPlacement::Replace,
                    [](int) {
                        errno = ENOSPC;
                        return false;
                    }),
              0);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"page.html"});
    EXPECT_EQ(Write(m_folder.Path() / "missing" / "x", Platform::EPlacement::Replace, Writing("x")), ENOENT);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Unnamed" : "Named"; });

TEST(AtomicFileTemporaries, OnlyTheTargetsOwnAreCleared)
{
    CFolder folder;
    const fs::path target = folder.Path() / "menu.vproj";
    // Only the first name has the full form: a dot, the target's name, a dot, six letters or
    // digits, and the ending. The others each break one part: five characters, a longer ending,
    // another target, a hyphen among the six, no leading dot.
    const std::vector<std::string> names = {".menu.vproj.aB3dE9.vantra-tmp",  ".menu.vproj.aB3dE.vantra-tmp",
                                            ".menu.vproj.aB3dE9.vantra-tmpx", ".menu.vprojx.aB3dE9.vantra-tmp",
                                            ".menu.vproj.a-3dE9.vantra-tmp",  "menu.vproj.aB3dE9.vantra-tmp"};
    for (const std::string& strName : names)
        std::ofstream(folder.Path() / strName) << "x";
    EXPECT_TRUE(Platform::IsTemporaryOf(target, folder.Path() / names[0]));
    Platform::ClearStaleTemporaries(target);
    std::vector<std::string> kept(names.begin() + 1, names.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderEntries(folder.Path()), kept);
}

TEST(AtomicFileLinks, AreFollowedToTheirTarget)
{
    CFolder folder;
    const fs::path real = folder.Path() / "real.vproj";
    std::ofstream(real) << "x";
    // A relative link counts from the folder it lies in, not from the current one, while "two"
    // holds a full path. The dangling link must still resolve, to the name where the file would be
    // created.
    fs::create_symlink("real.vproj", folder.Path() / "one");
    fs::create_symlink(folder.Path() / "one", folder.Path() / "two");
    fs::create_symlink("later.vproj", folder.Path() / "dangling");
    fs::create_symlink("loop", folder.Path() / "loop");
    // Starts at a value that is neither success nor an errno code, so the first check proves that
    // the call sets it.
    int nError = -1;
    EXPECT_EQ(Platform::ResolveLinks(folder.Path() / "two", nError), real);
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(Platform::ResolveLinks(folder.Path() / "dangling", nError), folder.Path() / "later.vproj");
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(Platform::ResolveLinks(real, nError), real);
    Platform::ResolveLinks(folder.Path() / "loop", nError);
    EXPECT_EQ(nError, ELOOP);
}
