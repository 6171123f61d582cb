/*
 * Looks up one embedded bitmap by type and name, then expects the same entry for a lower-case type
 * and null when either key differs.
 */
#include "resources/ModuleResources.h"

#include <gtest/gtest.h>

TEST(ModuleResources, FoundByTypeAndNameWithoutRegardToCase)
{
    const CModuleResource* pBitmap = FindModuleResource(u"BITMAP", u"31245");
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(FindModuleResource(u"bitmap", u"31245"), pBitmap);
    // Checked first so that both index reads stay inside the data.
    ASSERT_GE(pBitmap->data.size(), 2u);
    EXPECT_EQ(pBitmap->data[0], 'B');
    EXPECT_EQ(pBitmap->data[1], 'M');

    EXPECT_EQ(FindModuleResource(u"BITMAP", u"31246"), nullptr);
    EXPECT_EQ(FindModuleResource(u"ICON", u"31245"), nullptr);
}
