#include "platform/qtwidgets/ModuleApplication.h"

#include "platform/qtwidgets/ClipboardHandOver.h"

#include <QApplication>
#include <QWindow>

namespace {

// QApplication keeps references to its arguments for its whole life.
int g_nArgc = 1;
char g_szProgram[] = "vantramenu";
char* g_argv[] = {g_szProgram, nullptr};

// The application object is the host's and the module's alike, so the name travels on it.
constexpr char g_szDocumentNameProperty[] = "vantraHostDocumentName";
constexpr char g_szKeepProperty[] = "vantraHostKeep";

}  // namespace

CModuleApplication::CModuleApplication()
{
    if (QCoreApplication::instance() == nullptr)
        m_pOwnApplication = std::make_unique<QApplication>(g_nArgc, g_argv);
}

CModuleApplication::~CModuleApplication()
{
    if (m_pOwnApplication)
        HandClipboardToManager();
}

bool CModuleApplication::CanShowWindows() const
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString GetHostDocumentName()
{
    const QCoreApplication* pApplication = QCoreApplication::instance();
    return pApplication != nullptr ? pApplication->property(g_szDocumentNameProperty).toString() : QString();
}

void SetHostDocumentName(const QString& strName)
{
    if (QCoreApplication* pApplication = QCoreApplication::instance())
        pApplication->setProperty(g_szDocumentNameProperty, strName);
}

const CHostKeep* GetHostKeep()
{
    const QCoreApplication* pApplication = QCoreApplication::instance();
    return pApplication != nullptr
               ? reinterpret_cast<const CHostKeep*>(pApplication->property(g_szKeepProperty).value<quintptr>())
               : nullptr;
}

void SetHostKeep(const CHostKeep* pKeep)
{
    if (QCoreApplication* pApplication = QCoreApplication::instance())
        pApplication->setProperty(g_szKeepProperty, QVariant::fromValue(reinterpret_cast<quintptr>(pKeep)));
}

void SetNativeParent(QWidget& window, uintptr_t hWndParent)
{
    if (hWndParent == 0)
        return;
    QWindow* pHostWindow = QWindow::fromWinId(static_cast<WId>(hWndParent));
    if (pHostWindow == nullptr)
        return;
    window.winId();  // makes the native window that the transient parent is set on
    window.windowHandle()->setTransientParent(pHostWindow);
    // The wrapper of the host's window lives as long as the window it parents.
    QObject::connect(&window, &QObject::destroyed, [pHostWindow] { delete pHostWindow; });
}
