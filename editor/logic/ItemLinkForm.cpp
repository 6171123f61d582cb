/*
 * Turns a stored link into the item dialog's state and the user's choices back into a link. Open
 * picks the link kind: with a colon in m_strURL the scheme decides, without one the site structure
 * and the bookmark list do. The handlers then change m_strURL and the control states together, so
 * that both fit the kind in m_nLinkType. A file link is the exception: its name stays apart in
 * m_strFileName until OnOK puts it into m_strURL.
 */
#include "editor/logic/ItemLinkForm.h"

#include "model/IconTable.h"
#include "platform/WideString.h"
#include "site/SitePages.h"

#include <algorithm>

void CItemLinkForm::Open()
{
    m_pCurrentPage = m_pSiteStructure ? FindCurrentPage(*m_pSiteStructure) : nullptr;
    // Needs m_pCurrentPage from the step before. A link that is only "#top" is looked up in this
    // list, while a link to another page fills it again.
    FillBookmarks(nullptr);
    m_nTargetType = TargetKindOf(m_strTarget);
    m_bBrowseShown = false;
    m_bFileNameShown = false;
    if (m_strURL.find(u':') == std::u16string::npos)
        ClassifyLinkWithoutScheme();
    else
        ClassifyLinkWithScheme();
    // A new item starts as a page link with no page chosen yet.
    if (m_strURL.empty()) {
        // Classifying an empty link sets no kind, so it is set here, and the handler brings
        // prompt, controls and focus in line.
        m_nLinkType = g_nLinkPage;
        OnLinkTypeChanged();
    }
    // Has to follow the classification, which switches the value box on for most kinds; here it
    // stays on only for a target of the "other" kind.
    EnableValueBoxByTarget();
    m_nIconEntry = IconEntryOf(m_strIcon);
    OnTextChanged();
}

void CItemLinkForm::ClassifyLinkWithoutScheme()
{
    m_strAddressLabel = u"&Page:";
    m_strPageName = g_strChoosePagePrompt;
    bool bKindChosen = false;
    // For "./about.html#top" the page name is "about". If the site structure has no such page, the
    // link is not yet settled and the steps below decide.
    if (m_strURL.find(u"./") != std::u16string::npos) {
        std::u16string strPageName = PageNameOfLink(m_strURL);
        const CXmlElement* pPage = m_pSiteStructure ? FindPageByName(*m_pSiteStructure, strPageName) : nullptr;
        if (pPage) {
            m_nLinkType = g_nLinkPage;
            ShowAsPageLink();
            m_strPageName = std::move(strPageName);
            FillBookmarks(pPage);
            bKindChosen = true;
        }
    }
    std::u16string_view strBookmark;
    // Searches the list filled last: the linked page's when it was found above, else the current
    // page's. So the page has to be handled before the bookmark.
    if (LinkBookmark(m_strURL, strBookmark)) {
        // A bookmark that the page no longer has makes the link a plain address, kept as it is.
        const int32_t nBookmark = FindBookmark(strBookmark);
        if (nBookmark < 0) {
            m_nLinkType = g_nLinkWebAddress;
            ShowAsWebAddress();
        } else {
            m_nBookmark = nBookmark;
            m_nLinkType = g_nLinkPage;
            ShowAsPageLink();
        }
        bKindChosen = true;
    }
    // Whatever neither step settled, such as "./gone.html" for a page not in the structure, is
    // shown as text to edit.
    if (!m_strURL.empty() && !bKindChosen) {
        m_nLinkType = g_nLinkWebAddress;
        ShowAsWebAddress();
    }
}

void CItemLinkForm::ClassifyLinkWithScheme()
{
    // The scheme is anything before the first colon, so "localhost:8080" has the scheme
    // "localhost" and ends in the last branch as a web address.
    const std::u16string strScheme = LinkScheme(m_strURL);
    m_bBookmarkListEnabled = false;
    if (strScheme == u"mailto") {
        m_nLinkType = g_nLinkEmail;
        m_bTargetListEnabled = m_bValueBoxEnabled = false;
        m_bSelectShown = m_bPageFieldShown = false;
        m_bAddressShown = true;
        m_strAddressLabel = u"T&o:";
    } else if (strScheme == u"file") {
        m_nLinkType = g_nLinkFile;
        m_bTargetListEnabled = m_bValueBoxEnabled = true;
        m_bSelectShown = m_bPageFieldShown = m_bAddressShown = false;
        m_bBrowseShown = m_bFileNameShown = true;
        m_strAddressLabel = u"Filename:";
        m_strFileName = FileNameOfLink(m_strURL);
        // Link and name are kept as a pair: OnOK compares the name with this one to tell whether
        // the user changed it.
        m_strOpenedFileLink = m_strURL;
        m_strOpenedFileName = m_strFileName;
    } else if (strScheme == u"smartlink") {
        m_nLinkType = g_nLinkSmartLink;
        m_bTargetListEnabled = m_bValueBoxEnabled = true;
        m_bSelectShown = m_bBrowseShown = m_bFileNameShown = m_bPageFieldShown = m_bAddressShown = false;
        m_bTypeListShown = true;
        m_strAddressLabel = u"Type:";
        const int32_t nType = SmartLinkTypeOf(m_strURL);
        // A smart link that is not in the table leaves the list's selection as it was, and
        // m_strURL keeps the stored text.
        if (nType >= 0)
            m_nSmartLinkType = nType;
    } else {
        m_nLinkType = g_nLinkWebAddress;
        ShowAsWebAddress();
    }
}

void CItemLinkForm::ShowAsWebAddress()
{
    // Browse button and file name field are not touched here; Open has hidden them before it
    // classifies the link.
    m_bTargetListEnabled = m_bValueBoxEnabled = true;
    m_bBookmarkListEnabled = false;
    m_bSelectShown = m_bPageFieldShown = false;
    m_bAddressShown = true;
    m_strAddressLabel = u"&URL:";
}

void CItemLinkForm::ShowAsPageLink()
{
    m_bTargetListEnabled = m_bValueBoxEnabled = m_bBookmarkListEnabled = true;
    m_bSelectShown = m_bPageFieldShown = true;
    m_bAddressShown = false;
}

void CItemLinkForm::OnLinkTypeChanged()
{
    // The link is replaced by the start text of the new kind before the controls are set. E-mail
    // and file links also lose their target, which then counts as the same window.
    switch (m_nLinkType) {
    case g_nLinkWebAddress:
        // A page link switched to an address stays as it was, to be edited as text.
        if (m_strURL.find(u"./") == std::u16string::npos)
            m_strURL = g_strWebPrefix;
        break;
    case g_nLinkPage:
        m_strURL.clear();
        m_strPageName = g_strChoosePagePrompt;
        break;
    case g_nLinkEmail:
    case g_nLinkFile:
        m_strURL = m_nLinkType == g_nLinkEmail ? g_strMailPrefix : g_strFilePrefix;
        m_strTarget.clear();
        m_nTargetType = g_nTargetSameWindow;
        break;
    case g_nLinkSmartLink:
        // A new smart link is the type the list shows; one that is a smart link already stays.
        if (LinkScheme(m_strURL) != u"smartlink")
            OnSmartLinkTypeChanged();
        break;
    default: break;
    }
    ShowControlsOf(m_nLinkType);
    // Entry 0 is the empty one, so a change of kind selects no bookmark; -1 stands for a list that
    // no page has filled.
    m_nBookmark = m_Bookmarks.empty() ? -1 : 0;
    m_focus = m_nLinkType == g_nLinkPage        ? ELinkFocus::selectButton
              : m_nLinkType == g_nLinkSmartLink ? ELinkFocus::typeList
                                                : ELinkFocus::addressBox;
    // Narrows what ShowControlsOf just enabled. For e-mail the target type was set to the same
    // window above, so the box stays disabled.
    EnableValueBoxByTarget();
}

void CItemLinkForm::ShowControlsOf(int32_t nLinkType)
{
    // The kind is -1 while the list shows no entry, and it is used as an index into the labels
    // below, which follow the order of ELinkKind.
    if (nLinkType < g_nLinkWebAddress || nLinkType > g_nLinkSmartLink)
        return;
    static constexpr const char16_t* g_aLabels[] = {u"&URL:", u"&Page:", u"T&o:", u"Filename:", u"Type:"};
    m_strAddressLabel = g_aLabels[nLinkType];
    m_bTargetListEnabled = m_bValueBoxEnabled = nLinkType != g_nLinkEmail;
    m_bBookmarkListEnabled = nLinkType == g_nLinkPage;
    m_bSelectShown = m_bPageFieldShown = nLinkType == g_nLinkPage;
    m_bBrowseShown = m_bFileNameShown = nLinkType == g_nLinkFile;
    m_bTypeListShown = nLinkType == g_nLinkSmartLink;
    m_bAddressShown = nLinkType == g_nLinkWebAddress || nLinkType == g_nLinkEmail;
}

void CItemLinkForm::OnTargetTypeChanged()
{
    // Choosing "other" empties the target and opens the value box, so that the user starts from a
    // blank value.
    if (m_nTargetType == g_nTargetSameWindow)
        m_strTarget = u"_self";
    else if (m_nTargetType == g_nTargetNewWindow)
        m_strTarget = u"_blank";
    else
        m_strTarget.clear();
    EnableValueBoxByTarget();
}

void CItemLinkForm::OnBookmarkChanged()
{
    // Replaces rather than appends: with "team" chosen, "./about.html#top" becomes
    // "./about.html#team".
    if (m_nBookmark < 0 || m_nBookmark >= static_cast<int32_t>(m_Bookmarks.size()))
        return;
    const std::u16string& strName = m_Bookmarks[m_nBookmark];
    // The empty entry takes only the bookmark off: a page link without one stays the page link.
    if (strName.empty())
        m_strURL = LinkWithoutBookmark(m_strURL);
    else if (m_nLinkType == g_nLinkPage)
        m_strURL = std::u16string(LinkWithoutBookmark(m_strURL)) + u"#" + strName;
}

void CItemLinkForm::OnSmartLinkTypeChanged()
{
    // The type list is shown only for a smart link; the type picked there is the one stored.
    if (m_nSmartLinkType >= 0 && m_nSmartLinkType < static_cast<int32_t>(g_SmartLinkTypes.size()))
        m_strURL = g_SmartLinkTypes[m_nSmartLinkType].strLink;
}

void CItemLinkForm::OnIconChanged()
{
    // The reverse of IconEntryOf: entry 3 stores the name at table index 2, and entry 0 stores no
    // icon.
    if (m_nIconEntry <= 0 || m_nIconEntry > g_nIconCount)
        m_strIcon.clear();
    else
        m_strIcon = g_IconTable[m_nIconEntry - 1].strName;
}

void CItemLinkForm::OnTextChanged()
{
    // Not trimmed: a caption of blanks is a caption.
    m_bOkEnabled = !m_strText.empty();
}

void CItemLinkForm::OnPageChosen(const CXmlElement* pPage)
{
    // Without a page the name, link and bookmarks stay, but the kind still becomes a page link.
    if (pPage) {
        m_strPageName = pPage->GetAttribute(u"name");
        m_strURL = pPage->GetAttribute(u"url");
        FillBookmarks(pPage);
    }
    m_nLinkType = g_nLinkPage;
    // FillBookmarks leaves nothing selected, so the empty entry is chosen after it.
    m_nBookmark = m_Bookmarks.empty() ? -1 : 0;
}

void CItemLinkForm::OnFileChosen(std::u16string_view strPath)
{
    m_strFileName = strPath;
}

void CItemLinkForm::OnOK()
{
    if (m_nLinkType != g_nLinkFile)
        return;
    if (!m_strOpenedFileLink.empty() && m_strFileName == m_strOpenedFileName)
        m_strURL = m_strOpenedFileLink;
    else
        m_strURL = std::u16string(g_strFilePrefix) + m_strFileName;
}

std::optional<CItemRefusal> CItemLinkForm::RefusalOfOK() const
{
    // OnTextChanged enables OK for blanks too, so such a caption is caught here.
    if (m_strText.find_first_not_of(u" \t") == std::u16string::npos)
        return CItemRefusal{EItemField::caption, u"Text: please enter a caption."};
    std::u16string strAddress = m_strURL;
    TrimLeft(strAddress);
    TrimRight(strAddress);
    if (m_nLinkType == g_nLinkWebAddress && IsBarePrefix(strAddress, {g_strWebPrefix, u"https://"}))
        return CItemRefusal{EItemField::address, u"URL: please enter the address after \"" + strAddress + u"\"."};
    if (m_nLinkType == g_nLinkEmail && IsBarePrefix(strAddress, {g_strMailPrefix}))
        return CItemRefusal{EItemField::address, u"To: please enter the e-mail address after \"" + strAddress + u"\"."};
    return std::nullopt;
}

bool CItemLinkForm::IsBarePrefix(std::u16string_view strAddress, std::initializer_list<std::u16string_view> prefixes)
{
    for (const std::u16string_view strPrefix : prefixes)
        if (EqualsNoCase(strAddress, strPrefix))
            return true;
    return false;
}

std::u16string CItemLinkForm::Caption() const
{
    return m_bAddMode ? u"Add Menu Item" : u"Edit Menu Item";
}

void CItemLinkForm::FillBookmarks(const CXmlElement* pPage)
{
    // Null means the current page. If that is missing too, the list and its selection stay as they
    // are.
    if (!pPage)
        pPage = m_pCurrentPage;
    if (!pPage)
        return;
    m_Bookmarks.assign(1, std::u16string());
    for (std::u16string& strName : GetBookmarkNames(*pPage))
        m_Bookmarks.push_back(std::move(strName));
    // The list keeps itself sorted as the platform's sorted lists do, without regard to case.
    std::stable_sort(m_Bookmarks.begin(), m_Bookmarks.end(),
                     [](const std::u16string& a, const std::u16string& b) { return CompareNoCase(a, b) < 0; });
    // The old index would point into another list, so callers select an entry afterwards.
    m_nBookmark = -1;
}

int32_t CItemLinkForm::FindBookmark(std::u16string_view strName) const
{
    // Names that differ only in case give the first one in sorted order.
    for (size_t i = 0; i < m_Bookmarks.size(); ++i)
        if (EqualsNoCase(m_Bookmarks[i], strName))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t IconEntryOf(std::u16string_view strIcon)
{
    // An unknown name also gives 0, but Open does not write m_strIcon, so the stored name is lost
    // only once OnIconChanged runs.
    if (strIcon.empty())
        return 0;
    // The whole name: showing the first icon that merely begins with it would show another icon
    // than the one stored.
    for (int32_t i = 0; i < g_nIconCount; ++i)
        if (EqualsNoCase(g_IconTable[i].strName, strIcon))
            return i + 1;
    return 0;
}
