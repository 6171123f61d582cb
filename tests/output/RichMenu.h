#pragma once
// A menu with what the sample lacks: icons, links of every kind, file links with Windows and POSIX
// paths, targets, a non-ASCII caption, its own style and stored breakpoints. The committed block
// tests/data/output/rich-menu.block is this menu as Serialize stores it.

#include "extension/CorvaneExtension.h"
#include "tests/support/TestMenus.h"

inline void MakeRichMenu(CCorvaneExtension& object)
{
    object.SetMenuItems({
        MakeItem(u"Home", u"index.html"),
        MakeItem(u"Docs", u"", u"", u"book",
                 {MakeItem(u"Price list", u"file://C:\\Docs\\price list.pdf", u"_blank", u"file-pdf-o"),
                  MakeItem(u"Manual", u"file:///home/designer/docs/Manual.PDF"),
                  MakeItem(u"Archive", u"file:///home/designer/archive.tar.gz"),
                  MakeItem(u"More", u"", u"", u"", {MakeItem(u"Deep", u"file:///srv/files/deep.txt", u"", u"star")})}),
        MakeItem(u"\u00DCber uns", u"HTTP://", u"_blank"),
        MakeItem(u"Contact", u"mailto:me@example.org", u"_self", u"envelope"),
        MakeItem(u"Search", u"https://example.org/?q=a&b=c", u"results"),
    });
    object.m_Style.m_strFontName = u"Times New Roman";
    object.m_Style.m_nFontSize = 7;
    object.m_Style.m_nFontStyle = 3;
    object.m_Style.m_nPaddingLeft = 12;
    object.m_Style.m_nPaddingTop = 8;
    object.m_Style.m_nPaddingRight = 16;
    object.m_Style.m_nPaddingBottom = 10;
    object.m_Style.m_crText = 0x00FF8000;
    object.m_Style.m_crBackground = 0x00332211;
    object.m_Style.m_crTextHover = 0x0000FFFF;
    object.m_Style.m_crBackgroundHover = 0x00445566;
    object.m_Style.m_strBackText = u"zur\u00FCck";
    object.m_BreakpointData = {{u"-1", u"7"}, {u"0", u"12"}, {u"1", u"8|9"}};
}
