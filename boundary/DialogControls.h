#pragma once
// The template numbers of the editor's controls, one namespace a window, and their names as scripts
// of user actions may give them ("click GeneralPage::Add" is "click 5027"). The dialogs, their
// tests, the manual's picture script and README's script section all take them from here; a host
// reads its scripts with the names, which is why they sit with what crosses the boundary. OK,
// Cancel and Help are the framework's own numbers 1, 2 and 9 (platform/qtwidgets/ControlIds.h).

#include <string_view>
#include <utility>

namespace GeneralPage {
inline constexpr int Tree = 345;
inline constexpr int Add = 5027;
inline constexpr int Edit = 5028;
inline constexpr int Delete = 5029;
inline constexpr int Copy = 606;
inline constexpr int Paste = 1182;
inline constexpr int MoveUp = 5037;
inline constexpr int MoveDown = 5038;
inline constexpr int Outdent = 1242;  // <<
inline constexpr int Indent = 1243;   // >>
}  // namespace GeneralPage

namespace StylePage {
inline constexpr int Font = 5043;
inline constexpr int Size = 5042;
inline constexpr int FontStyle = 276;
inline constexpr int PaddingLeft = 5062;
inline constexpr int PaddingLeftSpin = 5065;
inline constexpr int PaddingRight = 5066;
inline constexpr int PaddingRightSpin = 5067;
inline constexpr int PaddingTop = 5068;
inline constexpr int PaddingTopSpin = 5069;
inline constexpr int PaddingBottom = 5070;
inline constexpr int PaddingBottomSpin = 5071;
inline constexpr int BackText = 5072;
inline constexpr int Background = 153;
inline constexpr int Text = 149;
inline constexpr int BackgroundHover = 150;
inline constexpr int TextHover = 151;
}  // namespace StylePage

namespace ItemDialog {
inline constexpr int Text = 142;
inline constexpr int Icon = 5065;
inline constexpr int LinkTo = 148;
inline constexpr int AddressLabel = 5051;
inline constexpr int Address = 5040;
inline constexpr int PageName = 434;
inline constexpr int Select = 192;
inline constexpr int FileName = 127;
inline constexpr int Browse = 128;
inline constexpr int SmartLinkType = 692;
inline constexpr int Bookmark = 265;
inline constexpr int Target = 689;
inline constexpr int TargetValue = 5018;
}  // namespace ItemDialog

namespace PagePicker {
inline constexpr int Tree = 1006;
}  // namespace PagePicker

// Every name above, as a script writes it, with its number.
#define VANTRA_CONTROL_NAME(WINDOW, CONTROL) std::pair<std::string_view, int>(#WINDOW "::" #CONTROL, WINDOW::CONTROL)
inline constexpr std::pair<std::string_view, int> g_NamedControls[] = {
    VANTRA_CONTROL_NAME(GeneralPage, Tree),
    VANTRA_CONTROL_NAME(GeneralPage, Add),
    VANTRA_CONTROL_NAME(GeneralPage, Edit),
    VANTRA_CONTROL_NAME(GeneralPage, Delete),
    VANTRA_CONTROL_NAME(GeneralPage, Copy),
    VANTRA_CONTROL_NAME(GeneralPage, Paste),
    VANTRA_CONTROL_NAME(GeneralPage, MoveUp),
    VANTRA_CONTROL_NAME(GeneralPage, MoveDown),
    VANTRA_CONTROL_NAME(GeneralPage, Outdent),
    VANTRA_CONTROL_NAME(GeneralPage, Indent),
    VANTRA_CONTROL_NAME(StylePage, Font),
    VANTRA_CONTROL_NAME(StylePage, Size),
    VANTRA_CONTROL_NAME(StylePage, FontStyle),
    VANTRA_CONTROL_NAME(StylePage, PaddingLeft),
    VANTRA_CONTROL_NAME(StylePage, PaddingLeftSpin),
    VANTRA_CONTROL_NAME(StylePage, PaddingRight),
    VANTRA_CONTROL_NAME(StylePage, PaddingRightSpin),
    VANTRA_CONTROL_NAME(StylePage, PaddingTop),
    VANTRA_CONTROL_NAME(StylePage, PaddingTopSpin),
    VANTRA_CONTROL_NAME(StylePage, PaddingBottom),
    VANTRA_CONTROL_NAME(StylePage, PaddingBottomSpin),
    VANTRA_CONTROL_NAME(StylePage, BackText),
    VANTRA_CONTROL_NAME(StylePage, Background),
    VANTRA_CONTROL_NAME(StylePage, Text),
    VANTRA_CONTROL_NAME(StylePage, BackgroundHover),
    VANTRA_CONTROL_NAME(StylePage, TextHover),
    VANTRA_CONTROL_NAME(ItemDialog, Text),
    VANTRA_CONTROL_NAME(ItemDialog, Icon),
    VANTRA_CONTROL_NAME(ItemDialog, LinkTo),
    VANTRA_CONTROL_NAME(ItemDialog, AddressLabel),
    VANTRA_CONTROL_NAME(ItemDialog, Address),
    VANTRA_CONTROL_NAME(ItemDialog, PageName),
    VANTRA_CONTROL_NAME(ItemDialog, Select),
    VANTRA_CONTROL_NAME(ItemDialog, FileName),
    VANTRA_CONTROL_NAME(ItemDialog, Browse),
    VANTRA_CONTROL_NAME(ItemDialog, SmartLinkType),
    VANTRA_CONTROL_NAME(ItemDialog, Bookmark),
    VANTRA_CONTROL_NAME(ItemDialog, Target),
    VANTRA_CONTROL_NAME(ItemDialog, TargetValue),
    VANTRA_CONTROL_NAME(PagePicker, Tree),
};
#undef VANTRA_CONTROL_NAME
