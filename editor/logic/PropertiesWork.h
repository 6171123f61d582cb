#pragma once
// What the properties sheet works on: the object's items and style as working copies, and what the
// sheet needs of the object and the host to show them. The object makes one, the sheet edits its
// copies and says how it was closed; only an OK hands the copies back.

#include "boundary/Rect.h"
#include "model/MenuItem.h"
#include "model/StyleSettings.h"
#include "site/SiteStructure.h"

#include <functional>
#include <string>
#include <vector>

class CPropertiesWork {
public:
    HWindow m_hParent = 0;                     // the host's window, the sheet's parent; 0 for none
    std::u16string m_strModulePath;            // the module's own file; the manual lies next to it
    CXmlDocument* m_pSiteStructure = nullptr;  // the object's own, never null: the item dialog and
                                               // its page picker read it; the picker lower-cases tags
    std::vector<CMenuItem> m_MenuItems;        // the menu items page's deep copy of the tree
    CStyleSettings m_Style;                    // the style page's copy

    // For a host that keeps an edit as soon as OK is pressed (vantra saves the project then, and a
    // save that fails keeps the sheet open): set by the object, m_fnTake makes it hold the copies
    // as an OK does, m_fnPutBack gives it back what it held before. m_bTaken, set by the sheet,
    // tells the object after an ok that it holds the copies already.
    std::function<void(const CPropertiesWork&)> m_fnTake;
    std::function<void()> m_fnPutBack;
    bool m_bTaken = false;
};

enum class ESheetResult { cancel, ok };
