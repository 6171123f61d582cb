/*
 * Shows the caller's pages in a stack under a tab bar and runs them as one modal dialog. Tab
 * clicks, SetActivePage and the page shortcuts all pass through the tab bar's currentChanged to
 * OnTabChosen, where the active page saves or refuses before ActivatePage shows the next.
 * m_nActive names the page in force, and the tab bar is put back to it after a refusal. Pages are
 * added before Create, which sizes the sheet for them and opens the starting page.
 */
#include "platform/qtwidgets/PropertySheet.h"

#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(std::u16string_view strCaption, QWidget* pParent, int iSelectPage)
    : QDialog(pParent), m_nSelectPage(iSelectPage)
{
    setWindowTitle(ToQString(strCaption));
    m_pTabs = new QTabBar(this);
    SetControlId(m_pTabs, AFX_IDC_TAB_CONTROL);
    m_pTabs->setDrawBase(true);
    m_pTabs->setExpanding(false);
    m_pStack = new QStackedWidget(this);
    m_pStack->setFrameShape(QFrame::StyledPanel);

    m_pOK = new QPushButton(tr("OK"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pHelp = new QPushButton(tr("&Help"), this);
    SetControlId(m_pOK, IDOK);
    SetControlId(m_pCancel, IDCANCEL);
    SetControlId(m_pHelp, IDHELP);
    m_pOK->setDefault(true);
    // Without this, Return would press Cancel or Help while it has the focus, instead of the
    // default OK.
    m_pCancel->setAutoDefault(false);
    m_pHelp->setAutoDefault(false);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(m_pOK);
    pButtons->addWidget(m_pCancel);
    pButtons->addWidget(m_pHelp);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTabs);
    pLayout->addWidget(m_pStack, 1);
    pLayout->addSpacing(8);
    pLayout->addLayout(pButtons);
    // The sheet resizes: the pages grow with it, the buttons keep their size in the corner.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    connect(m_pTabs, &QTabBar::currentChanged, this, &CPropertySheet::OnTabChosen);
    connect(m_pOK, &QPushButton::clicked, this, &CPropertySheet::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CPropertySheet::OnCancel);
    connect(m_pHelp, &QPushButton::clicked, this, &CPropertySheet::OnHelp);
    auto addShortcut = [this](const QKeySequence& keys, auto handler) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { StepPage(1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { StepPage(1); });
    // Qt reports Tab pressed with Shift as Key_Backtab, so the shortcut names that key.
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { StepPage(-1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { StepPage(-1); });
    addShortcut(QKeySequence(Qt::Key_F1), [this] { OnHelp(); });
}

CPropertySheet::~CPropertySheet()
{
    // The pages belong to the caller: give them back before the stack would delete them.
    for (const QPointer<CPropertyPage>& pPage : m_Pages) {
        // The pointer is null when the caller has destroyed the page before the sheet.
        if (pPage)
            pPage->setParent(nullptr);
    }
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // A page has the same index in m_Pages and in the tab bar, which OnTabChosen relies on.
    m_Pages.emplace_back(pPage);
    m_pStack->addWidget(pPage);
    // The first tab added becomes current and would signal it, which would create and activate the
    // page before Create.
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->addTab(ToQString(pPage->GetCaption()));
}

void CPropertySheet::Create()
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    m_pHelp->setVisible((m_dwFlags & PSH_HASHELP) != 0);
    FitLargestPage();
    // A starting page out of range falls back to the first: 5 in a sheet of three pages opens page
    // 0.
    if (!m_Pages.empty())
        ActivatePage(m_nSelectPage >= 0 && m_nSelectPage < GetPageCount() ? m_nSelectPage : 0);
}

int CPropertySheet::DoModal()
{
    Create();
    return exec();
}

bool CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return false;
    // The signal runs OnTabChosen before this call returns, so m_nActive already tells whether the
    // old page let go.
    m_pTabs->setCurrentIndex(nPage);
    return m_nActive == nPage;
}

void CPropertySheet::accept()
{
    OnOK();
}

void CPropertySheet::reject()
{
    // Escape and the window's close button arrive here too, so the active page can refuse them as
    // it can the Cancel button.
    OnCancel();
}

void CPropertySheet::OnTabChosen(int nPage)
{
    if (nPage == m_nActive)
        return;
    // The tab bar has already moved to nPage by now, so a refusal must move it back or it would
    // name a page that is not shown.
    if (CPropertyPage* pActive = GetActivePage(); pActive != nullptr && !pActive->OnKillActive()) {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(m_nActive);
        return;
    }
    ActivatePage(nPage);
}

void CPropertySheet::ActivatePage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    // Must come before OnSetActive, whose first call counts on the controls having been loaded
    // here.
    pPage->EnsureCreated();
    pPage->OnSetActive();
    m_nActive = nPage;
    m_pStack->setCurrentWidget(pPage);
    {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(nPage);
    }
    m_pHelp->setEnabled((pPage->m_dwFlags & PSP_HASHELP) != 0);
    PutButtonsAfterPage(*pPage);
}

void CPropertySheet::PutButtonsAfterPage(CPropertyPage& page)
{
    // The page's own controls first, then OK, Cancel and Help, then the tabs.
    QWidget* pLast = nullptr;
    // The focus chain is a ring through the whole window, so the walk stops at the first widget
    // outside the page or on returning to the page itself.
    for (QWidget* pNext = page.nextInFocusChain(); pNext != &page && page.isAncestorOf(pNext);
         pNext = pNext->nextInFocusChain())
        pLast = pNext;
    QWidget* pPrevious = pLast;
    for (QWidget* pNext : {static_cast<QWidget*>(m_pOK), static_cast<QWidget*>(m_pCancel),
                           static_cast<QWidget*>(m_pHelp), static_cast<QWidget*>(m_pTabs)}) {
        // Null when the walk found no control in the page; the order then starts at OK.
        if (pPrevious != nullptr)
            QWidget::setTabOrder(pPrevious, pNext);
        pPrevious = pNext;
    }
}

void CPropertySheet::StepPage(int nStep)
{
    // Adding the page count keeps the remainder from going negative: from page 0 of 3, a step of
    // -1 gives (0 - 1 + 3) % 3 = 2.
    if (m_Pages.size() > 1)
        SetActivePage((m_nActive + nStep + GetPageCount()) % GetPageCount());
}

void CPropertySheet::OnOK()
{
    // Just the active page is asked to save, since the others did so when they were left.
    if (CPropertyPage* pActive = GetActivePage(); pActive != nullptr && !pActive->OnKillActive())
        return;
    for (const QPointer<CPropertyPage>& pPage : m_Pages) {
        if (pPage && pPage->IsCreated())
            pPage->OnOK();
    }
    // Runs after the pages' OnOK, so it can use what they stored. A refusal keeps the sheet open,
    // and the next OK calls OnOK of those pages again.
    if (m_fnConfirmOK && !m_fnConfirmOK())
        return;
    done(IDOK);
}

void CPropertySheet::OnCancel()
{
    if (CPropertyPage* pActive = GetActivePage(); pActive != nullptr && !pActive->OnQueryCancel())
        return;
    for (const QPointer<CPropertyPage>& pPage : m_Pages) {
        if (pPage && pPage->IsCreated())
            pPage->OnCancel();
    }
    done(IDCANCEL);
}

void CPropertySheet::OnHelp()
{
    CPropertyPage* pActive = GetActivePage();
    // F1 comes here even while the Help button is hidden or disabled, so both flags are tested
    // again.
    if ((m_dwFlags & PSH_HASHELP) != 0 && pActive != nullptr && (pActive->m_dwFlags & PSP_HASHELP) != 0)
        pActive->OnHelp();
}

void CPropertySheet::FitLargestPage()
{
    QSize szLargest;
    for (const QPointer<CPropertyPage>& pPage : m_Pages) {
        const QSize szTemplate = pPage->GetTemplateSize();
        // Measured with each page's own font; a page that set no template size is asked for its
        // size hint.
        const QSize szPage = szTemplate.isEmpty()
                                 ? pPage->sizeHint()
                                 : CDialogTemplate(*pPage).MapDialogSize(szTemplate.width(), szTemplate.height());
        szLargest = szLargest.expandedTo(szPage);
    }
    // The frame takes room on both sides: a frame 1 pixel wide adds 2 to the width and to the
    // height.
    const int nFrame = 2 * m_pStack->frameWidth();
    m_pStack->setMinimumSize(szLargest + QSize(nFrame, nFrame));
    // As small as the largest page and the buttons allow, and no smaller.
    setMinimumSize(layout()->totalMinimumSize());
    resize(minimumSize());
}
