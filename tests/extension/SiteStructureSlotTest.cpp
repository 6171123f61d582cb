/*
 * Hands one object three site structures in turn through its host interface and inspects the
 * parsed tree after each call, so anything left over from an earlier call would show.
 */
#include "extension/CorvaneExtension.h"
#include "site/SitePages.h"

#include <gtest/gtest.h>

TEST(SiteStructureSlot, EachCallReplacesTheParsedStructure)
{
    CCorvaneExtension object;
    EXPECT_TRUE(object.m_SiteStructure.IsEmpty());

    CExtensionInterface& host = object;
    host.SetSiteStructure(
        uR"(<site><folder name="F"><page name="Home" url="./home.html" current_page="true"/>)"
        uR"(</folder></site>)");
    EXPECT_EQ(object.m_SiteStructure.m_Root.m_strTag, u"site");
    const CXmlElement* pHome = FindCurrentPage(object.m_SiteStructure);
    ASSERT_NE(pHome, nullptr);
    EXPECT_EQ(pHome->GetAttribute(u"url"), u"./home.html");

    // This text marks no page as current, so a null result below proves that Home is gone; the
    // lookup by name finds Other from a lowercase query.
    host.SetSiteStructure(uR"(<web><page name="Other"/></web>)");
    EXPECT_EQ(object.m_SiteStructure.m_Root.m_strTag, u"web");
    EXPECT_EQ(FindCurrentPage(object.m_SiteStructure), nullptr);
    EXPECT_NE(FindPageByName(object.m_SiteStructure, u"other"), nullptr);

    // A host without a structure may pass nothing at all.
    host.SetSiteStructure(nullptr);
    EXPECT_TRUE(object.m_SiteStructure.IsEmpty());
    EXPECT_TRUE(object.m_SiteStructure.m_Root.m_Children.empty());
}
