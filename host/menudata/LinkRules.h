#pragma once
// What a menu item's link does when the published page's visitor follows it, judged as a browser
// reads the link: the page writes it into href as it stands, so the browser decodes its character
// references ("&colon;", "&#x09;") and then drops the blanks and control characters before it and
// the tabs and line ends inside it ("jav\tascript:" is "javascript:"), and only then reads its scheme.

#include <string>
#include <string_view>

enum class ELinkRisk {
    None,
    LocalFile,  // file: names a file of the designer's machine, which publishing copies into the site
    Script,     // javascript:, vbscript: and data: run script when clicked
};

ELinkRisk LinkRisk(std::u16string_view strLink);

// The scheme that decides the risk, lower case, as the browser reads it ("javascript"); empty for a
// link without one (a relative link).
std::string LinkScheme(std::u16string_view strLink);
