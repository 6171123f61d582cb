#pragma once
// Where the help manual lies: the module's own path with its extension made ".pdf", and beside that
// PDF the same manual as web pages, in a folder named like it with "-manual" for ".pdf". The folder
// holds index.html and one small page per section that leads to the section in index.html, so that
// a desktop opener, which may drop a link's "#section", still opens the manual at the section.

#include <string>
#include <string_view>

// The windows whose Help opens the manual at their own section.
enum class EManualSection {
    GeneralPage,
    StylePage,
    ItemDialog,
    PagePicker,
};

// Every ".cvx64", then every ".cvx", then every ".ucvx" becomes ".pdf", letter case significant.
std::u16string ManualPathOf(std::u16string_view strModulePath);

// The section's name, as the manual's text marks its heading: "general-page".
std::u16string_view ManualSectionName(EManualSection nSection);

// The page that opens the web manual at the section: "/opt/vantra/vantramenu-manual/general-page.html".
std::u16string ManualSectionPathOf(std::u16string_view strModulePath, EManualSection nSection);
