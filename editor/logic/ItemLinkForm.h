#pragma once
// What the item dialog decides, without a window: the dialog's members, which of its controls are
// shown and enabled, the label of the address row and the bookmark list. The dialog reads its
// controls into the members, calls one of the handlers below, then writes everything back; so the
// same rules run the same way in the dialog and in tests.

#include "editor/logic/LinkEncoding.h"
#include "site/SiteStructure.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The fields that OK may refuse, and why.
enum class EItemField { caption, address };
struct CItemRefusal {
    EItemField nField;
    std::u16string strMessage;  // names the field: "Text: please enter a caption."
};

// Controls the form moves the keyboard focus to after a change of the Link To list.
enum class ELinkFocus { none, selectButton, typeList, addressBox };

class CItemLinkForm {
public:
    // The four values the caller presets and reads back after OK, as the item carries them.
    std::u16string m_strText;
    std::u16string m_strURL;
    std::u16string m_strTarget;
    std::u16string m_strIcon;

    std::u16string m_strPageName;             // the page field: a page name or the prompt
    std::u16string m_strFileName;             // the file name field
    int32_t m_nLinkType = g_nLinkWebAddress;  // -1 while the Link To list shows no entry
    int32_t m_nTargetType = -1;
    int32_t m_nSmartLinkType = 0;
    bool m_bAddMode = true;

    // Not owned; set by the caller, possibly empty. Not const: the page picker, which the dialog
    // opens on it, lower-cases the tags it shows.
    CXmlDocument* m_pSiteStructure = nullptr;
    const CXmlElement* m_pCurrentPage = nullptr;  // found when the dialog opens

    // The bookmark list, sorted (the empty entry first once a page filled it), and its selection.
    std::vector<std::u16string> m_Bookmarks;
    int32_t m_nBookmark = -1;

    // The icon list's selection: 0 is "(None)", entry i + 1 is icon table entry i.
    int32_t m_nIconEntry = 0;

    // The controls' states.
    std::u16string m_strAddressLabel;  // the label before the address row
    bool m_bTargetListEnabled = true;
    bool m_bValueBoxEnabled = true;
    bool m_bBookmarkListEnabled = true;
    bool m_bSelectShown = false;
    bool m_bBrowseShown = false;
    bool m_bFileNameShown = true;
    bool m_bTypeListShown = false;
    bool m_bPageFieldShown = false;
    bool m_bAddressShown = true;
    bool m_bOkEnabled = false;
    ELinkFocus m_focus = ELinkFocus::none;

    // Opening: finds the current page and reads the stored link, target and icon into the form.
    void Open();

    void OnLinkTypeChanged();
    void OnTargetTypeChanged();
    void OnBookmarkChanged();
    void OnSmartLinkTypeChanged();
    void OnIconChanged();
    void OnTextChanged();
    // The page picker ended with OK; pPage is the chosen page, or null when it returned none.
    void OnPageChosen(const CXmlElement* pPage);
    void OnFileChosen(std::u16string_view strPath);
    // What OK refuses before anything is stored: a caption of blanks only, or an address that is
    // no more than the prefix its kind starts with ("http://", "mailto:"). None when OK may go on.
    std::optional<CItemRefusal> RefusalOfOK() const;
    // OK: the values the caller reads are final.
    void OnOK();

    // The window caption: "Add Menu Item" or "Edit Menu Item".
    std::u16string Caption() const;

private:
    void FillBookmarks(const CXmlElement* pPage);
    int32_t FindBookmark(std::u16string_view strName) const;
    void ClassifyLinkWithoutScheme();
    void ClassifyLinkWithScheme();
    void ShowAsWebAddress();
    void ShowAsPageLink();
    void ShowControlsOf(int32_t nLinkType);
    void EnableValueBoxByTarget() { m_bValueBoxEnabled = m_nTargetType == g_nTargetOther; }
    static bool IsBarePrefix(std::u16string_view strAddress, std::initializer_list<std::u16string_view> prefixes);

    // What a "file" link was opened with, so that OK gives back the stored link unchanged unless
    // the user changed its file name.
    std::u16string m_strOpenedFileLink;
    std::u16string m_strOpenedFileName;
};

// The icon list entry for a stored icon name: its table entry plus one when the name is in the
// table (letter case ignored), else 0, "(None)".
int32_t IconEntryOf(std::u16string_view strIcon);
