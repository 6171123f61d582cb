/*
 * Builds the dialog's controls once, connects OK and Cancel and loads the members, then blocks in
 * exec() until EndDialog. The template's buttons and QDialog's accept and reject lead to the same
 * virtual OnOK and OnCancel, so one override covers both routes.
 */
#include "platform/qtwidgets/Dialog.h"

#include <QAbstractButton>

CDialog::CDialog(int nIDTemplate, QWidget* pParent) : QDialog(pParent), m_nIDTemplate(nIDTemplate)
{
    SetControlId(this, nIDTemplate);
}

void CDialog::Create()
{
    if (m_bCreated)
        return;
    // Set before the virtual calls, so a Create reached from CreateControls or OnInitDialog
    // returns at once.
    m_bCreated = true;
    CreateControls();
    ConnectTemplateButton(IDOK, &CDialog::OnOK);
    ConnectTemplateButton(IDCANCEL, &CDialog::OnCancel);
    OnInitDialog();
}

int CDialog::DoModal()
{
    Create();
    return exec();
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    return RunDataExchange(*this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::ConnectTemplateButton(int nID, void (CDialog::*pHandler)())
{
    if (auto* pButton = GetDlgItem<QAbstractButton>(nID))
        connect(pButton, &QAbstractButton::clicked, this, [this, pHandler] { (this->*pHandler)(); });
}
