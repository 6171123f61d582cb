/*
 * Fills a new menu object with its default style and a sample tree, and records font sizes by
 * breakpoint. SetDefaults appends the sample items to m_MenuItems, then invalidates the link
 * numbering and ends with StoreBreakpointData, which needs the font size and the breakpoint to be
 * set by then.
 */
#include "CorvaneExtension.h"

#include "WideString.h"

#include <initializer_list>

namespace {

CMenuItem MakeSampleItem(const char16_t* pszCaption, std::initializer_list<CMenuItem> children = {})
{
    CMenuItem item;
    item.m_strText = pszCaption;
    item.m_Children = children;
    return item;
}

CMenuItem MakeSampleBranch(const char16_t* pszCaption)
{
    return MakeSampleItem(pszCaption, {MakeSampleItem(u"Sub Menu 1"), MakeSampleItem(u"Sub Menu 2"),
                                       MakeSampleItem(u"Sub Menu 3")});
}

}  // namespace

void CCorvaneExtension::SetDefaults()
{
    m_nID = 0;
    m_Reserved.m_strReserved = u"Menu";
    m_Style.m_strBackText = u"back";
    m_Style.m_strFontName = u"Arial";
    m_Style.m_nFontSize = 10;
    m_Reserved.m_nReserved1 = 0;
    m_Style.m_crText = 0xFFFFFF;
    m_Style.m_crBackground = 0x424242;
    m_Style.m_crTextHover = 0x000000;
    m_Style.m_crBackgroundHover = 0xA9A9A9;
    m_Reserved.m_nReserved2 = 2;
    m_Style.m_nFontStyle = 0;
    m_Style.m_nPaddingLeft = 20;
    m_Style.m_nPaddingTop = 15;
    m_Style.m_nPaddingRight = 20;
    m_Style.m_nPaddingBottom = 15;
    m_Reserved.m_nReserved3 = 0;
    m_Reserved.m_crReserved = 0x424242;

    m_MenuItems.push_back(MakeSampleItem(u"Home"));
    // Each branch is four items, itself and three leaves, so Blog makes 17 with its four branches
    // and the whole sample 32.
    m_MenuItems.push_back(MakeSampleItem(u"Blog", {MakeSampleBranch(u"Design"), MakeSampleBranch(u"HTML"),
                                                   MakeSampleBranch(u"CSS"), MakeSampleBranch(u"JavaScript")}));
    m_MenuItems.push_back(MakeSampleItem(
        u"Work", {MakeSampleBranch(u"Web Design"), MakeSampleBranch(u"Typography"), MakeSampleBranch(u"Applications")}));
    m_MenuItems.push_back(MakeSampleItem(u"About"));
    // A numbering built before these pushes would no longer match the tree.
    m_ItemIndex.Invalidate();

    // During construction m_nBreakpoint is -1, so this stores "10" under the key "-1".
    StoreBreakpointData();
}

void CCorvaneExtension::StoreBreakpointData()
{
    // A size recorded earlier for the same breakpoint is overwritten.
    m_BreakpointData[FormatDecimal(m_nBreakpoint)] = FormatDecimal(m_Style.m_nFontSize);
}
