// The client script travels inside the module and is published byte for byte: plain ASCII, every
// line ended by CR LF.
#include "resources/ModuleResources.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(ClientScriptResource, IsThePlugInInAsciiWithCrLfLineEnds)
{
    const CModuleResource* pScript = FindModuleResource(u"JS", u"cv.vantramenu.js");
    ASSERT_NE(pScript, nullptr);
    const std::span<const uint8_t> bytes = pScript->data;
    const std::string_view strScript(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_NE(strScript.find("cannot call methods on vantramenu prior to initialization"), std::string_view::npos);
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
