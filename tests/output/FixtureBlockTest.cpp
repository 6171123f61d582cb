// The committed settings block of the rich menu is the one the code in RichMenu.h stores, so that the
// host-level goldens made from it stay explained. VANTRA_UPDATE_FIXTURES=1 rewrites it.
#include "tests/output/OutputTestSupport.h"
#include "tests/output/RichMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Fixtures, RichMenuBlockIsWhatTheMenuStores)
{
    CCorvaneExtension object;
    MakeRichMenu(object);
    std::vector<uint8_t> bytes;
    {
        CArchive ar(bytes);
        object.Serialize(ar);
    }
    const std::string strBlock(bytes.begin(), bytes.end());

    const std::filesystem::path path = OutputTestData("rich-menu.block");
    if (const char* pszUpdate = std::getenv("VANTRA_UPDATE_FIXTURES"); pszUpdate && *pszUpdate == '1')
        std::ofstream(path, std::ios::binary) << strBlock;
    EXPECT_EQ(ReadText(path), strBlock) << "run with VANTRA_UPDATE_FIXTURES=1 to rewrite " << path;
}
