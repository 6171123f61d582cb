#pragma once
// The properties sheet "Vantra Menu" on Qt Widgets: the menu items page ("General") and the style
// page ("Style"), OK, Cancel and Help, no Apply. It works on the caller's copies and gives them
// back edited only when closed with OK; on any other ending they are left as they came in.

#include "MenuItem.h"
#include "Rect.h"
#include "SiteStructure.h"
#include "StyleSettings.h"

#include <string>
#include <vector>

class CSheetCopies {
public:
    HWindow m_hParent = 0;                     // the host's window, the sheet's parent; 0 for none
    std::u16string m_strModulePath;            // the manual lies next to the module
    CXmlDocument* m_pSiteStructure = nullptr;  // for the item dialog and its page picker
    std::vector<CMenuItem> m_MenuItems;        // the top-level items, deep copies
    CStyleSettings m_Style;                    // the twelve style settings
};

// Runs the sheet modally; true when it was closed with OK. Makes the application object the widgets
// need when the host has none.
bool RunPropertiesSheet(CSheetCopies& copies);
