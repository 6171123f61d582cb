#pragma once
// The menu object the host places on its canvas: its settings, its item tree and the host's slots.

#include "boundary/HostInterface.h"
#include "model/BlockFormat.h"
#include "model/MenuItem.h"
#include "model/MenuItemIndex.h"
#include "model/StyleSettings.h"
#include "site/SiteStructure.h"

#include <map>
#include <string>
#include <vector>

class VANTRA_CLASS_EXPORT CCorvaneExtension : public CExtensionInterface {
public:
    CCorvaneExtension();
    ~CCorvaneExtension() override;

    CCorvaneExtension(const CCorvaneExtension&) = delete;
    CCorvaneExtension& operator=(const CCorvaneExtension&) = delete;

    // Host slots, in slot order.
    int32_t GetVersion() override;
    void Draw(CDrawingContext* pDC, const CRect* pRect) override;
    void Properties(HWindow hParent) override;
    std::u16string GetHtml(const char16_t* pszUnused) override;
    std::u16string GetHeaderHtml() override;
    int32_t CopyFiles(const char16_t* pszPublishFolder, const char16_t* pszUnused) override;
    void Move(const CRect* pRect) override;
    void Serialize(CArchive& ar) override;
    int32_t UseDIV() override;
    void GetMinimumSize(int32_t& nWidth, int32_t& nHeight) override;
    std::u16string GetBeginOfBodyHTML() override;
    std::u16string GetBkColor() override;
    std::u16string GetBkImage() override;
    void SetAssetFileName(int32_t nIndex, const char16_t* pszName) override;
    void SetSiteStructure(const char16_t* pszStructure) override;
    void SetID(int32_t nID) override;
    int32_t GetAssetCount() override;
    int32_t GetURLCount() override;
    std::u16string GetURL(int32_t nNumber) override;
    void SetURL(int32_t nNumber, const char16_t* pszURL) override;
    std::u16string GetEndOfBodyHTML() override;
    int32_t IncludePngFix() override;
    std::u16string GetAssetFileName(int32_t nIndex) override;
    void SetRootFolder(const char16_t* pszFolder) override;
    std::u16string GetDocumentReadyScript() override;
    void IncludeResource(CStringArray& resources) override;
    std::u16string GetTheme() override;
    void SetPublishFolders(CStringArray& folders) override;
    void SetSharedFolder(const char16_t* pszFolder) override;
    void SetStyleSheet(const char16_t* pszStyleSheet) override;
    void SetUniqueName(const char16_t* pszName) override;
    std::u16string GetStartofPageHTML() override;
    std::u16string GetUniqueName() override;
    std::u16string GetCSS() override;
    void IncludeFonts(CStringArray& fonts) override;
    int32_t GetDisplayMode() override;
    void LoadBreakpointData(int32_t nBreakpoint, int32_t nUnused) override;
    std::u16string GetBreakPointCSS(int32_t nUnused1, int32_t nUnused2, int32_t nBreakpoint, int32_t nUnused3) override;

    // The default style and the sample menu; the constructor's last step.
    void SetDefaults();
    // Records the font size under the current breakpoint.
    void StoreBreakpointData();

    // The top-level items, each owning its sub-items. Readers cannot change the tree's shape; every
    // change goes through the members below, which keep the link numbering true.
    const std::vector<CMenuItem>& GetMenuItems() const { return m_MenuItems; }
    // Replaces the whole tree, as the properties sheet's OK does.
    void SetMenuItems(std::vector<CMenuItem> items);
    // What an OK of the sheet does: the edited items and style become the object's, and the font
    // size is recorded under the current breakpoint.
    void TakeEdit(std::vector<CMenuItem> items, CStyleSettings style);

    // The depth-first search from the top: item number nWanted, counting on from nCounter through
    // the children of pParent (the top level when null). The counter ends at the last number visited.
    const CMenuItem* GetMenuItem(int32_t nWanted, int32_t& nCounter, const CMenuItem* pParent) const;
    // Descendants of pItem, the item itself not counted.
    int32_t GetURLCountMenu(const CMenuItem* pItem) const;

    // Appends the markup of pItem and its sub-items at nDepth (0 for the top level).
    void BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth);
    // The link as the markup writes it: a local file link relative to the published page.
    std::u16string GetRealURL(const std::u16string& strURL);
    // Copies the item's linked file and those of its sub-items into the publish folder.
    void CopyLinkedFiles(const std::u16string& strPublishFolder, const CMenuItem& item);
    // The publish sub-folder for the file's extension, in lower case, or empty.
    std::u16string GetPublishSubFolder(const std::u16string& strName);
    // Creates the sub-folder for the file below the publish folder; returns it with a closing separator.
    std::u16string PrepareImagesFolder(const std::u16string& strPublishFolder, const std::u16string& strName);

    CRect m_rcBounds;
    int32_t m_nID = 0;
    CXmlDocument m_SiteStructure;
    CStringArray m_PublishFolders;
    CStyleSettings m_Style;        // what the style page edits
    CReservedSettings m_Reserved;  // stored and loaded, used by nothing
    int32_t m_nItemHeight = 0;
    int32_t m_nBreakpoint = -1;
    std::map<std::u16string, std::u16string> m_BreakpointData;

private:
    std::vector<CMenuItem> m_MenuItems;
    uint64_t m_nLoadedBlockBytes = 0;  // the size of the block last loaded, a hint for the next store
    // Pre-order numbering of m_MenuItems for the link slots. The members that change the tree's shape
    // (SetMenuItems, loading, SetDefaults) are the only ones that write m_MenuItems besides SetURL,
    // and each of them invalidates it.
    CMenuItemIndex m_ItemIndex;
};
