#pragma once
// The menus and styles that tests, benchmarks and the fuzz seeds build from: one builder of items, the
// style of a new object, and one set-up that moves every stored field away from its default.

#include "model/MenuItem.h"
#include "model/StyleSettings.h"

#include <string>
#include <utility>
#include <vector>

// An item with these fields; its editor copy of the caption follows the caption, as the editor sets it.
inline CMenuItem MakeItem(const char16_t* pszText, const char16_t* pszURL = u"", const char16_t* pszTarget = u"",
                          const char16_t* pszIcon = u"", std::vector<CMenuItem> children = {})
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strName = pszText;
    item.m_strURL = pszURL;
    item.m_strTarget = pszTarget;
    item.m_strIcon = pszIcon;
    item.m_Children = std::move(children);
    return item;
}

// An item linking to its own page "./TEXT.html", as the editor's tree tests build their menus.
inline CMenuItem MakeTreeItem(const char16_t* pszText, std::vector<CMenuItem> children = {}, int32_t bExpanded = 1)
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strName = pszText;
    item.m_strURL = std::u16string(u"./") + pszText + u".html";
    item.m_Children = std::move(children);
    item.m_bExpanded = bExpanded;
    return item;
}

// A row of the preview: a caption, an icon, and nChildren empty sub-items that give it an arrow.
inline CMenuItem MakeRow(std::u16string_view strText, const char16_t* pszIcon = u"", size_t nChildren = 0)
{
    CMenuItem item;
    item.m_strText = strText;
    item.m_strIcon = pszIcon;
    item.m_Children.resize(nChildren);
    return item;
}

// The style of a new object.
inline CStyleSettings DefaultStyle()
{
    CStyleSettings style;
    style.m_strFontName = u"Arial";
    style.m_nFontSize = 10;
    style.m_nFontStyle = 0;
    style.m_nPaddingLeft = 20;
    style.m_nPaddingTop = 15;
    style.m_nPaddingRight = 20;
    style.m_nPaddingBottom = 15;
    style.m_crText = 0xFFFFFF;
    style.m_crBackground = 0x424242;
    style.m_crTextHover = 0x000000;
    style.m_crBackgroundHover = 0xA9A9A9;
    style.m_strBackText = u"back";
    return style;
}

// Each of the twelve away from its default, with values that a swapped or dropped field shows.
inline CStyleSettings EditedStyle()
{
    CStyleSettings style;
    style.m_strFontName = u"Times New Roman";
    style.m_nFontSize = 13;
    style.m_nFontStyle = 3;
    style.m_nPaddingLeft = -1;
    style.m_nPaddingTop = 2;
    style.m_nPaddingRight = 3;
    style.m_nPaddingBottom = 2147483647;
    style.m_crText = 0x010203;
    style.m_crTextHover = 0x040506;
    style.m_crBackground = 0x070809;
    style.m_crBackgroundHover = 0x0A0B0C;
    style.m_strBackText = u"zurück";
    return style;
}

// Replaces the object's tree by an edited copy, the one way a tree of the object changes.
template <typename TObject, typename TEdit> void EditMenuItems(TObject& object, TEdit&& edit)
{
    std::vector<CMenuItem> items = object.GetMenuItems();
    edit(items);
    object.SetMenuItems(std::move(items));
}

// Moves every stored field of a new object away from its default: the identifier, the twelve style
// settings, the reserved values, the breakpoint map, and on the sample menu captions, links,
// targets, icons, editor names and a collapsed node. A template, so that the model-level tests can
// include this header without the extension object.
template <typename TObject> void EditEveryField(TObject& object)
{
    object.m_nID = 7;
    object.m_Style = EditedStyle();
    object.m_Reserved.m_nReserved1 = -3;
    object.m_Reserved.m_nReserved2 = 99;
    object.m_Reserved.m_nReserved3 = 5;
    object.m_Reserved.m_strReserved = u"Reserved";
    object.m_Reserved.m_crReserved = 0xABCDEF;
    object.m_BreakpointData[u"768"] = u"8|x";
    object.m_BreakpointData[u"480"] = u"";
    EditMenuItems(object, [](std::vector<CMenuItem>& items) {
        CMenuItem& design = items[1].m_Children[0];
        design.m_strURL = u"https://example.org/design?a=1&b=<2>#top";
        design.m_strTarget = u"_blank";
        design.m_strIcon = u"paint-brush";
        design.m_strName = u"Design ✓";
        design.m_bExpanded = 0;
        items[0].m_strURL = u"file:///home/user/Datei mit Ümlaut.pdf";
        items[3].m_strURL = u"mailto:info@example.org";
        items[3].m_strText = std::u16string(300, u'x');  // the 2-byte length form
    });
}
