// The build lays out the manual as the PDF named like the module, beside it, and as web pages in the
// folder named like the PDF, where Help looks.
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

// Help opens each window's section through a page of its own, which leads to the section's mark in
// the whole manual; the pictures lie beside it.
TEST(Manual, LiesBesideTheModuleAsWebPagesWithAPageForEachWindowsSection)
{
    const auto read = [](const std::string& strPath) {
        std::ifstream file(strPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    const std::u16string strModule = Utf8ToUtf16(VANTRA_MODULE_PATH);
    const std::string strGeneral = Utf16ToUtf8(ManualSectionPathOf(strModule, EManualSection::GeneralPage));
    const std::string strFolder = strGeneral.substr(0, strGeneral.rfind('/'));
    const std::string strIndexPath = strFolder + "/index.html";
    const std::string strIndex = read(strIndexPath);
    ASSERT_FALSE(strIndex.empty()) << strIndexPath << " was not built";
    EXPECT_NE(strIndex.find("<img src=\"general-page.png\""), std::string::npos);
    EXPECT_FALSE(read(strFolder + "/general-page.png").empty());
    for (EManualSection nSection : {EManualSection::GeneralPage, EManualSection::StylePage, EManualSection::ItemDialog,
                                    EManualSection::PagePicker}) {
        const std::string strName = Utf16ToUtf8(ManualSectionName(nSection));
        const std::string strPage = read(Utf16ToUtf8(ManualSectionPathOf(strModule, nSection)));
        EXPECT_NE(strPage.find("<meta http-equiv=\"refresh\" content=\"0; url=index.html#" + strName + "\">"),
                  std::string::npos)
            << strName << ":\n"
            << strPage;
        // The mark stands in a heading of the whole manual.
        const std::regex mark("<h[1-6][^>]*><a name=\"" + strName + "\"></a>");
        EXPECT_TRUE(std::regex_search(strIndex, mark)) << strName;
    }
}
