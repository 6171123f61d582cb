#pragma once
// The dialog that edits one menu item: caption, icon, link of every kind with its bookmark, and
// target (template 31779). Its members and decisions are CItemLinkForm's; the dialog places the
// controls, exchanges the members with them and runs the form's handlers.
//
//     CAddChildItemDlg dlg(this);
//     dlg.m_bAddMode = false;                 // "Edit Menu Item"
//     dlg.m_pSiteStructure = pSiteStructure;  // never null; possibly empty
//     dlg.m_strText = ...; dlg.m_strURL = ...; dlg.m_strTarget = ...; dlg.m_strIcon = ...;
//     if (dlg.DoModal() == IDOK) { /* read the same four members */ }

#include "Dialog.h"
#include "ItemLinkForm.h"

class QComboBox;
class QLabel;

class CAddChildItemDlg : public CDialog, public CItemLinkForm {
    Q_OBJECT
public:
    explicit CAddChildItemDlg(QWidget* pParent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Reads all controls into the members, runs the form's handler, writes everything back.
    void Run(void (CItemLinkForm::*pfnHandler)());
    void ShowFormState();
    void ExchangeTargetValue(CDataExchange* pDX);
    void ExchangeBookmarks(CDataExchange* pDX);
    void OnSelectPage();
    void OnBrowse();
    void OnTextChanged();
};
