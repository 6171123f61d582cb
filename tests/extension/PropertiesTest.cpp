// Properties through the editor seam, with a stand-in sheet that edits its work as a user would.
#include "extension/CorvaneExtension.h"
#include "extension/EditorSeam.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// The stand-in sheet: what the test does while the sheet is open, and the answer it closes with.
std::function<ESheetResult(CPropertiesWork&)> g_sheet;

ESheetResult RunStandInSheet(CPropertiesWork& work)
{
    return g_sheet(work);
}

class Properties : public testing::Test {
protected:
    void SetUp() override { SetPropertiesSheet(&RunStandInSheet); }
    void TearDown() override
    {
        SetPropertiesSheet(nullptr);
        g_sheet = nullptr;
    }

    // Edits on both pages: a menu of two items and every style setting changed.
    static void EditBothPages(CPropertiesWork& work)
    {
        work.m_MenuItems = {MakeItem(u"First", u"first.html"), MakeItem(u"Second", u"second.html")};
        work.m_Style = EditedStyle();
    }

    CCorvaneExtension m_object;
};

}  // namespace

TEST_F(Properties, TheSheetGetsCopiesTheSiteStructureTheParentAndTheModule)
{
    m_object.SetSiteStructure(u"<site><page name=\"Home\" url=\"./index.html\"/></site>");
    m_object.m_Style = EditedStyle();
    const std::vector<CMenuItem> items = m_object.GetMenuItems();
    bool bRan = false;
    g_sheet = [&](CPropertiesWork& work) {
        bRan = true;
        EXPECT_EQ(work.m_hParent, HWindow{0x1234});
        EXPECT_EQ(work.m_pSiteStructure, &m_object.m_SiteStructure);
        EXPECT_EQ(work.m_Style, EditedStyle());
        EXPECT_EQ(work.m_MenuItems.size(), items.size());
        EXPECT_EQ(work.m_MenuItems[1].m_Children[3].m_strText, u"JavaScript");
        // Linked statically here, the code that asks is this test program.
        EXPECT_EQ(std::filesystem::path(work.m_strModulePath.begin(), work.m_strModulePath.end()),
                  std::filesystem::canonical("/proc/self/exe"));
        // The copies are the sheet's own: editing them leaves the object as it was.
        EditBothPages(work);
        EXPECT_EQ(m_object.GetURLCount(), 32);
        EXPECT_EQ(m_object.m_Style, EditedStyle());
        EXPECT_EQ(m_object.GetMenuItems()[0].m_strText, u"Home");
        return ESheetResult::cancel;
    };
    m_object.Properties(0x1234);
    EXPECT_TRUE(bRan);
}

TEST_F(Properties, OkTakesBothPagesBackAndStoresTheFontSize)
{
    m_object.LoadBreakpointData(768, 0);
    g_sheet = [](CPropertiesWork& work) {
        EditBothPages(work);
        return ESheetResult::ok;
    };
    m_object.Properties(0);

    EXPECT_EQ(m_object.m_Style, EditedStyle());
    ASSERT_EQ(m_object.GetURLCount(), 2);
    EXPECT_EQ(m_object.GetURL(1), u"second.html");
    EXPECT_EQ(m_object.GetURL(2), u"");
    EXPECT_EQ(m_object.m_BreakpointData.at(u"768"), u"13");
    EXPECT_EQ(m_object.m_BreakpointData.at(u"-1"), u"10");
    // The output reflects the edits at once.
    EXPECT_NE(m_object.GetCSS().find(u"Times New Roman"), std::u16string::npos);
    EXPECT_NE(m_object.GetHtml(u"").find(u"second.html"), std::u16string::npos);
    EXPECT_NE(m_object.GetDocumentReadyScript().find(u"zurück"), std::u16string::npos);
}

TEST_F(Properties, OkWithoutChangesKeepsEverythingAndStoresTheFontSizeAgain)
{
    m_object.LoadBreakpointData(480, 0);
    const std::vector<uint8_t> before = StoredBytes(m_object);
    g_sheet = [](CPropertiesWork&) { return ESheetResult::ok; };
    m_object.Properties(0);
    EXPECT_EQ(m_object.m_Style, DefaultStyle());
    EXPECT_EQ(m_object.GetURLCount(), 32);
    EXPECT_EQ(m_object.m_BreakpointData.at(u"480"), u"10");
    m_object.m_BreakpointData.erase(u"480");
    EXPECT_EQ(StoredBytes(m_object), before);
}

TEST_F(Properties, CancelOrNoSheetChangesNothing)
{
    const std::vector<uint8_t> before = StoredBytes(m_object);
    g_sheet = [](CPropertiesWork& work) {
        EditBothPages(work);
        return ESheetResult::cancel;
    };
    m_object.Properties(0);
    EXPECT_EQ(StoredBytes(m_object), before);

    SetPropertiesSheet(nullptr);
    m_object.Properties(0);
    EXPECT_EQ(StoredBytes(m_object), before);
}
