// The client script travels inside the module and is published byte for byte: it must be the file of
// output/client exactly, plain ASCII, every line ended by CR LF.
#include "ModuleResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

TEST(ClientScriptResource, IsTheSourceFileInAsciiWithCrLfLineEnds)
{
    const CModuleResource* pScript = FindModuleResource(u"JS", u"cv.vantramenu.js");
    ASSERT_NE(pScript, nullptr);
    std::ifstream source(VANTRA_CLIENT_SCRIPT, std::ios::binary);
    const std::vector<uint8_t> expected{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(std::equal(pScript->data.begin(), pScript->data.end(), expected.begin(), expected.end()));

    const std::span<const uint8_t> bytes = pScript->data;
    EXPECT_EQ(bytes.back(), '\n');
    for (size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_LT(bytes[n], 0x80) << "byte " << n;
        if (bytes[n] == '\n') {
            ASSERT_TRUE(n > 0 && bytes[n - 1] == '\r') << "a bare line feed at byte " << n;
        }
        if (bytes[n] == '\r') {
            ASSERT_TRUE(n + 1 < bytes.size() && bytes[n + 1] == '\n') << "a bare carriage return at byte " << n;
        }
    }
}
