#pragma once
// The page picker: the project's folders and pages as a tree below "Web Site", from which the user
// chooses a page (never a folder). The caller sets the structure and the name to preselect, runs
// it, and on OK reads the chosen page's element:
//
//     CSelectPageDlg dlg(this);
//     dlg.m_pSiteStructure = m_pSiteStructure;
//     dlg.m_strPageName = strCurrentName;
//     if (dlg.DoModal() == IDOK) { name = dlg.m_pSelectedElement->GetAttribute(u"name"); ... }
//
// Opened without a page to preselect, it scrolls to the folder that was expanded last in any run
// ("LastExpanded" in the section "Settings" of the host's settings store). F1 is Help.

#include "controls/DialogResize.h"
#include "editor/logic/SitePickerTree.h"

#include <array>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

class CSelectPageDlg : public CDialogResize {
    Q_OBJECT
public:
    explicit CSelectPageDlg(QWidget* pParent = nullptr);

    static constexpr int IDD = 31716;
    // The data role under which an entry of the tree gives its element (a void pointer).
    static constexpr int g_nElementRole = Qt::UserRole;

    CXmlDocument* m_pSiteStructure = nullptr;  // not owned
    std::u16string m_strPageName;
    std::u16string m_strModulePath;  // the module's own file, beside which F1 finds the manual
    CXmlElement* m_pSelectedElement = nullptr;

protected:
    const CResizeMapEntry* GetResizeMap() const override;
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void FillTree();
    void ShowStartEntry();
    void OnItemExpanded(QTreeWidgetItem* pItem);
    void OnSelectionChanged();
    void OnDoubleClick();
    // The selected entry's element when it is a page, else null.
    CXmlElement* SelectedPage() const;

    QTreeWidget* m_pTree = nullptr;
    QTreeWidgetItem* m_pRoot = nullptr;
    std::array<QIcon, 3> m_ImageList;
    std::vector<QTreeWidgetItem*> m_Items;  // the entries' items, in the order of their entries
    std::vector<CPickerEntry> m_Entries;
};
