#pragma once
// The editor's windows need a QApplication. A host built on Qt has one; a host that has none (a
// plain program loading the module) gets one made for the time the module's window is open:
//
//     CModuleApplication application;          // makes one only when the process has none
//     if (!application.CanShowWindows()) return;
//     CPropertySheet sheet(u"Vantra Menu", nullptr);
//     SetNativeParent(sheet, hWndParent);       // the host's window owns the sheet
//     sheet.DoModal();

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QApplication;

class CModuleApplication {
public:
    CModuleApplication();
    ~CModuleApplication();
    CModuleApplication(const CModuleApplication&) = delete;
    CModuleApplication& operator=(const CModuleApplication&) = delete;

    // False when the process runs a non-GUI application object, beside which no widget can exist.
    bool CanShowWindows() const;
    bool OwnsApplication() const { return m_pOwnApplication != nullptr; }

private:
    std::unique_ptr<QApplication> m_pOwnApplication;
};

// The host's name for what it edits ("p.vproj (layout 1, up to 768 px)"), which the host's
// application object carries and the sheet shows in its title; empty when the host names nothing.
QString GetHostDocumentName();
// The host's side: names what the next sheet edits.
void SetHostDocumentName(const QString& strName);

// The host's keeping of an edit while its sheet is still open, which the sheet's OK asks for: the
// host's message when it failed (the sheet then stays open), empty when it held. A host that keeps
// edits later gives none. Carried on the application object, as the document name is.
using CHostKeep = std::function<std::u16string()>;
const CHostKeep* GetHostKeep();
// The host's side: pKeep lives until it is set to null again.
void SetHostKeep(const CHostKeep* pKeep);

// Makes the top-level window pWindow a transient child of the host's native window hWndParent (0
// for none), so that the window manager keeps it above the host's window and centred on it.
void SetNativeParent(QWidget& window, uintptr_t hWndParent);
