#pragma once
// A modal dialog on a numbered template. A derived dialog builds its template's controls in
// CreateControls (see DialogTemplate.h), exchanges its members in DoDataExchange and reacts in
// handlers connected in OnInitDialog:
//
//     class CMyDlg : public CDialog {
//     public:
//         CMyDlg(QWidget* pParent) : CDialog(31716, pParent) {}
//         std::u16string m_strName;
//     protected:
//         void CreateControls() override { /* CDialogTemplate ... */ }
//         bool OnInitDialog() override
//         {
//             CDialog::OnInitDialog();           // loads the controls from the members
//             connect(GetDlgItem<QPushButton>(5027), &QPushButton::clicked, this, [this] { OnAdd(); });
//             return true;
//         }
//         void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 5001, m_strName); }
//     };
//
//     CMyDlg dlg(this);
//     dlg.m_strName = u"Home";
//     if (dlg.DoModal() == IDOK) { /* dlg.m_strName holds the edit */ }
//
// Buttons 1 (OK) and 2 (Cancel) of the template call OnOK and OnCancel; so do Return (through the
// default button) and Escape. OnOK saves the members by UpdateData(true) and ends with IDOK only when
// that succeeds. DoModal runs exec(), so modal dialogs nest and tests drive them from timers.

#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/DataExchange.h"

#include <QDialog>

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int nIDTemplate, QWidget* pParent = nullptr);

    // Creates the window (controls, then OnInitDialog) if it does not exist yet, runs it modally
    // and answers IDOK or IDCANCEL (or what EndDialog was given).
    int DoModal();
    // Creates the window without running it, for a caller that shows it itself. Once only.
    void Create();
    bool IsCreated() const { return m_bCreated; }

    // Runs DoDataExchange; false when a value did not parse (its message has been shown).
    bool UpdateData(bool bSaveAndValidate = true);
    void EndDialog(int nResult);

    QWidget* GetDlgItem(int nID) const { return FindControl(this, nID); }
    template <class T> T* GetDlgItem(int nID) const { return FindControl<T>(this, nID); }
    int GetTemplateId() const { return m_nIDTemplate; }

    // OnOK and OnCancel, as QDialog's slots are called.
    void accept() override;
    void reject() override;

protected:
    // The controls of the template, created in template order.
    virtual void CreateControls() = 0;
    // Loads the controls from the members; answers true to let the first control take the focus.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

private:
    void ConnectTemplateButton(int nID, void (CDialog::*pHandler)());

    int m_nIDTemplate;
    bool m_bCreated = false;
};
