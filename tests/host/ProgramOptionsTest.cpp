// vantra's own options: its version with the module's, and the module chosen instead of its own.
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path g_moduleFile(VANTRA_MODULE_PATH);

}  // namespace

TEST(ProgramOptions, VersionNamesTheProgramTheModuleAndItsSettingsVersion)
{
    const CVantraResult version = RunVantra({"--version"});
    ASSERT_EQ(version.nStatus, 0) << version.strErr;
    EXPECT_EQ(version.strOut, "vantra " VANTRA_VERSION "\nmodule " + g_moduleFile.filename().string() + " in " +
                                  g_moduleFile.parent_path().string() + "\nsettings version 101\n");
}

TEST(ProgramOptions, ChosenModuleWinsOverTheEnvironmentAndIsAFileNeverASearchedName)
{
    CScratchFolder scratch;
    const std::filesystem::path copy = scratch.Path("other.cvx64");
    std::filesystem::copy_file(g_moduleFile, copy);
    const CVantraResult chosen = RunVantra({"--module", copy.string(), "--version"});
    ASSERT_EQ(chosen.nStatus, 0) << chosen.strErr;
    EXPECT_NE(chosen.strOut.find("\nmodule other.cvx64 in " + scratch.Path("").parent_path().string() + "\n"),
              std::string::npos)
        << chosen.strOut;

    // A module that cannot be loaded still lets the program tell its own version, and fails.
    const CVantraResult missing = RunVantra({"--module", scratch.Path("none.cvx64").string(), "new", "-"});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_NE(missing.strErr.find("none.cvx64"), std::string::npos) << missing.strErr;
    const CVantraResult missingVersion = RunVantra({"--module", scratch.Path("none.cvx64").string(), "--version"});
    EXPECT_EQ(missingVersion.nStatus, 1);
    EXPECT_EQ(missingVersion.strOut, "vantra " VANTRA_VERSION "\n");

    // A bare name is a file of the current folder, not one the loader finds on its library path.
    CRunSettings searchPath;
    searchPath.m_Environment = {{"LD_LIBRARY_PATH", g_moduleFile.parent_path().string()}};
    const CVantraResult bare = RunVantra({"--module", g_moduleFile.filename().string(), "--version"}, {}, searchPath);
    EXPECT_EQ(bare.nStatus, 1) << bare.strOut;
    EXPECT_NE(bare.strErr.find("./" + g_moduleFile.filename().string()), std::string::npos) << bare.strErr;
}
