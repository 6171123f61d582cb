/*
 * Keeps a page's members and controls in step while its sheet shows and leaves it. Creation loads
 * the controls, later activations load them again, and leaving the page saves them or refuses when
 * a value does not parse.
 */
#include "platform/qtwidgets/PropertyPage.h"

CPropertyPage::CPropertyPage(int nIDTemplate, std::u16string_view strCaption)
    : m_nIDTemplate(nIDTemplate), m_strCaption(strCaption)
{
    SetControlId(this, nIDTemplate);
}

bool CPropertyPage::UpdateData(bool bSaveAndValidate)
{
    return RunDataExchange(*this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CPropertyPage::EnsureCreated()
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    CreateControls();
    OnInitDialog();
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CPropertyPage::DoDataExchange(CDataExchange*) {}

bool CPropertyPage::OnSetActive()
{
    // EnsureCreated has run OnInitDialog just before the first activation, so loading again here
    // would be repeated work.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::OnQueryCancel()
{
    return true;
}

void CPropertyPage::OnHelp() {}
