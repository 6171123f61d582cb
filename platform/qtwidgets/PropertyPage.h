#pragma once
// A page of a property sheet on a numbered template. Its controls are created and OnInitDialog
// runs the first time the page is shown, so a page never shown runs no exchange and its members
// keep what the caller put in. The sheet asks the page before it may be left (OnKillActive, which
// saves the members and refuses when a value does not parse), and on the sheet's OK calls OnOK of
// every page that was shown; on Cancel, OnCancel of those pages.
//
//     class CMyPage : public CPropertyPage {
//     public:
//         CMyPage() : CPropertyPage(31244, u"Style") { SetTemplateSize(250, 180); }
//         int32_t m_nPaddingTop = 0;
//     protected:
//         void CreateControls() override { /* CDialogTemplate dlg(*this); ... */ }
//         void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 5068, m_nPaddingTop); }
//         void OnHelp() override { OpenDesktopUrl(...); }
//     };
//
// The caller owns its pages; a sheet never deletes them.

#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/DataExchange.h"

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <string>
#include <string_view>

class CPropertySheet;

// The page has help: the sheet's Help button is enabled while it is active.
constexpr uint32_t PSP_HASHELP = 0x0020;

class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    CPropertyPage(int nIDTemplate, std::u16string_view strCaption);

    const std::u16string& GetCaption() const { return m_strCaption; }
    int GetTemplateId() const { return m_nIDTemplate; }
    // The page's size in dialog units, as its template gives it; the sheet fits its largest page.
    QSize GetTemplateSize() const { return m_szTemplate; }
    bool IsCreated() const { return m_bCreated; }

    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetDlgItem(int nID) const { return FindControl(this, nID); }
    template <class T> T* GetDlgItem(int nID) const { return FindControl<T>(this, nID); }

    uint32_t m_dwFlags = 0;  // PSP_ flags

protected:
    void SetTemplateSize(int cx, int cy) { m_szTemplate = QSize(cx, cy); }

    virtual void CreateControls() = 0;
    // Loads the controls from the members.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // The page becomes the active one; from the second time on it loads its controls again.
    virtual bool OnSetActive();
    // The page is about to be left or the sheet closed with OK; false keeps it active.
    virtual bool OnKillActive();
    virtual void OnOK();
    virtual void OnCancel();
    // The sheet is about to be cancelled while this page is active; false keeps it open.
    virtual bool OnQueryCancel();
    // The sheet's Help button while this page is active.
    virtual void OnHelp();

private:
    friend class CPropertySheet;
    void EnsureCreated();

    int m_nIDTemplate;
    std::u16string m_strCaption;
    QSize m_szTemplate;
    bool m_bCreated = false;
    bool m_bFirstSetActive = true;
};
