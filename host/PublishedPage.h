#pragma once
// The complete page that vantra publishes for a menu object: the module's style rules, one media
// rule per breakpoint, the support scripts, the module's script tag, markup and start call, with
// "$ID$" replaced by the object's identifier.

#include "boundary/HostInterface.h"
#include "host/PageLanguage.h"

#include <string>
#include <vector>

class CPageInputs {
public:
    std::u16string m_strObjectName;
    // The page's lang attribute: a language tag, which needs no escaping.
    std::u16string m_strLanguage{g_strDefaultPageLanguage};
    // Breakpoint n (from 1) applies up to m_BreakpointWidths[n - 1] pixels; the desktop layout is 0.
    std::vector<int32_t> m_BreakpointWidths;
    // Links from the page to the support scripts, in load order.
    std::vector<std::u16string> m_ScriptLinks;
    // The link to the icon font and the rules of its classes; both empty when no item has an icon.
    std::u16string m_strIconFontLink;
    std::u16string m_strIconClassRules;
};

// The rules of the page's style element (icon font, the module's rules, one media rule per
// breakpoint), each line ending in CR LF; the caller has loaded the desktop layout.
std::u16string PageStyleRules(CExtensionInterface& object, const CPageInputs& inputs);

// Loads the desktop layout into the object first, so that the general rules carry its font size.
// Lines end in CR LF, as the module's own lines do.
std::u16string AssemblePage(CExtensionInterface& object, const CPageInputs& inputs);
