// vantra emit prints what the module gives the page byte for byte: the sample menu of a new project
// and the rich menu of tests/data/output/rich-menu.block against their expected files.
// VANTRA_UPDATE_FIXTURES=1 rewrites the expected files from what vantra prints.
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

std::filesystem::path Expected(const std::string& strName)
{
    return std::filesystem::path(VANTRA_TEST_DATA) / "output" / strName;
}

struct CGoldenCase {
    std::string strExpected;
    std::vector<std::string> args;  // after "emit WHAT" and the menu's source
    std::string strWhat;
};

void CheckGolden(const std::vector<std::string>& source, const CGoldenCase& golden)
{
    std::vector<std::string> args = {"emit", golden.strWhat};
    args.insert(args.end(), source.begin(), source.end());
    args.insert(args.end(), golden.args.begin(), golden.args.end());
    const CVantraResult result = RunVantra(args);
    ASSERT_EQ(result.nStatus, 0) << golden.strExpected << ": " << result.strErr;
    const std::filesystem::path path = Expected(golden.strExpected);
    if (const char* pszUpdate = std::getenv("VANTRA_UPDATE_FIXTURES"); pszUpdate && *pszUpdate == '1')
        std::ofstream(path, std::ios::binary) << result.strOut;
    const std::vector<uint8_t> expected = ReadBytes(path);
    EXPECT_EQ(result.strOut, std::string(expected.begin(), expected.end())) << golden.strExpected;
}

const std::vector<std::string> g_richFolders = {"--folder",    "pdf|files", "--folder",
                                                "GZ|Archives", "--folder",  "js|scripts"};

}  // namespace

TEST(EmitGolden, SampleMenu)
{
    CScratchFolder scratch;
    const std::string strProject = scratch.Path("sample.vproj").string();
    ASSERT_EQ(RunVantra({"new", strProject}).nStatus, 0);
    const CGoldenCase aCases[] = {
        {"sample.css", {}, "css"},
        {"sample.html", {}, "html"},
        {"sample.html", g_richFolders, "html"},  // no file links: the folders change nothing
        {"sample-header.html", {}, "header"},
        {"sample-ready.js", {}, "ready"},
        {"sample-resources.txt", {}, "resources"},
        {"sample-fonts.txt", {}, "fonts"},
        {"sample-breakpoint.css", {"--breakpoint", "-1"}, "breakpoint-css"},
    };
    for (const CGoldenCase& golden : aCases)
        CheckGolden({strProject}, golden);
}

TEST(EmitGolden, MenuWithIconsFileLinksAndTargets)
{
    const std::vector<std::string> block = {"--block", Expected("rich-menu.block").string()};
    const CGoldenCase aCases[] = {
        {"rich.css", {}, "css"},
        {"rich.html", g_richFolders, "html"},
        {"rich-unmapped.html", {}, "html"},
        {"rich-header.html", g_richFolders, "header"},
        {"rich-ready.js", {}, "ready"},
        {"rich-resources.txt", {}, "resources"},
        {"rich-fonts.txt", {}, "fonts"},
        {"rich-breakpoint-1.css", {"--breakpoint", "1"}, "breakpoint-css"},  // stored as "8|9"
        {"rich-breakpoint-5.css", {"--breakpoint", "5"}, "breakpoint-css"},  // no entry: the current 7 points
    };
    for (const CGoldenCase& golden : aCases)
        CheckGolden(block, golden);
}
