// The build lays out the manual as the PDF named like the module, beside it, where Help looks.
#include "editor/logic/ManualPath.h"
#include "platform/WideString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

TEST(Manual, LiesBesideTheModuleAsAPdfWithItsPages)
{
    const std::string strManual = Utf16ToUtf8(ManualPathOf(Utf8ToUtf16(VANTRA_MODULE_PATH)));
    std::ifstream file(strManual, std::ios::binary);
    ASSERT_TRUE(file) << strManual << " was not built";
    const std::string strPdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strPdf.substr(0, 5), "%PDF-");
    const std::regex page("/Type\\s*/Page[^s]");
    const auto nPages = std::distance(std::sregex_iterator(strPdf.begin(), strPdf.end(), page), std::sregex_iterator());
    // The title page, the editor's pages with their pictures, links, layouts, publishing, the commands.
    EXPECT_GE(nPages, 6);
    EXPECT_NE(strPdf.find("/Subtype /Image"), std::string::npos) << "the pictures are in it";
}
