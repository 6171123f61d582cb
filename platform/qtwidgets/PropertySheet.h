#pragma once
// A modal property sheet: a tab per page above the page, and the buttons OK (1), Cancel (2) and,
// with PSH_HASHELP, Help (9). There is no Apply: edits reach the caller only through OK.
//
//     CPropertySheet sheet(u"Vantra Menu", pParent);
//     sheet.m_dwFlags |= PSH_HASHELP;
//     CMyGeneralPage general;                    // pages outlive nothing: the caller owns them
//     CMyStylePage style;
//     sheet.AddPage(&general);
//     sheet.AddPage(&style);
//     if (sheet.DoModal() == IDOK) { /* read the pages' members */ }
//
// The first page shown is initialised when the sheet opens, the others when first chosen. Leaving
// a page asks its OnKillActive; a refusal keeps the page (and its tab) active. OK asks the active
// page the same way, then calls OnOK of every page that was shown and ends with IDOK; Cancel, Escape
// and closing the window ask the active page's OnQueryCancel, which may keep the sheet open, then
// call OnCancel of those pages and end with IDCANCEL. Ctrl+Tab and
// Ctrl+Shift+Tab (or Ctrl+PgDown and Ctrl+PgUp) change pages as the tabs do, F1 is Help. The sheet
// opens as large as its largest page needs and may be made larger (or maximized), never smaller;
// the pages get the room, the buttons stay in the bottom-right corner.

#include "platform/qtwidgets/PropertyPage.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class QPushButton;
class QStackedWidget;
class QTabBar;

constexpr uint32_t PSH_HASHELP = 0x0200;
// The tab bar's number on the platform.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CPropertySheet(std::u16string_view strCaption, QWidget* pParent = nullptr, int iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    int DoModal();
    // Builds the sheet and shows its first page without running it, for a caller that shows it itself.
    void Create();

    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    CPropertyPage* GetPage(int nPage) const { return m_Pages.at(static_cast<size_t>(nPage)); }
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return m_nActive < 0 ? nullptr : GetPage(m_nActive); }
    // As if the user chose the page's tab: false when the active page refused to be left.
    bool SetActivePage(int nPage);

    uint32_t m_dwFlags = 0;  // PSH_ flags
    // Asked after the pages' OnOK and before the sheet closes with IDOK; false keeps it open (the
    // function has told the user why), so that OK can be pressed again, or Cancel.
    std::function<bool()> m_fnConfirmOK;

    // OK and Cancel, as QDialog's slots are called.
    void accept() override;
    void reject() override;

private:
    void OnTabChosen(int nPage);
    void ActivatePage(int nPage);
    void StepPage(int nStep);
    void OnOK();
    void OnCancel();
    void OnHelp();
    void FitLargestPage();
    void PutButtonsAfterPage(CPropertyPage& page);

    std::vector<QPointer<CPropertyPage>> m_Pages;
    int m_nSelectPage;
    int m_nActive = -1;
    bool m_bCreated = false;
    QTabBar* m_pTabs;
    QStackedWidget* m_pStack;
    QPushButton* m_pOK;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
