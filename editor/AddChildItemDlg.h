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

#include "controls/ControlAnchors.h"
#include "editor/logic/ItemLinkForm.h"
#include "platform/qtwidgets/Dialog.h"

class QComboBox;
class QLabel;

class CAddChildItemDlg : public CDialog, public CItemLinkForm {
    Q_OBJECT
public:
    explicit CAddChildItemDlg(QWidget* pParent = nullptr);

    std::u16string m_strModulePath;  // the module's own file, beside which F1 finds the manual

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void done(int nResult) override;

private:
    static bool IsListStep(int nKey);
    void SelectWhatTypingReplaces(QObject* pWatched);
    void OnAddressEdited();
    void ShowHistoryOfKind();
    // Reads all controls into the members, runs the form's handler, writes everything back.
    void Run(void (CItemLinkForm::*pfnHandler)());
    void ShowFormState();
    void ExchangeTargetValue(CDataExchange* pDX);
    void ExchangeBookmarks(CDataExchange* pDX);
    void OnSelectPage();
    void OnBrowse();
    void OnTextChanged();

    std::u16string m_strProposedText;  // the caption Add proposed, selected when its field gets focus
    bool m_bStepping = false;          // an arrow key is stepping through the Link To list
    CControlAnchors m_Anchors;
};
