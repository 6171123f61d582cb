#include "platform/qtwidgets/player/ActionPlayer.h"

#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/WidgetStrings.h"
#include "platform/qtwidgets/player/UserInput.h"
#include "platform/qtwidgets/player/WidgetQueries.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// A drag moves the pointer in this many steps, each on its own turn of the event loop, so that a
// drag loop the widget may start gets the later moves and the release.
constexpr int g_nDragMoves = 6;
// After this many tries to close the same window the player gives up on it.
constexpr int g_nCloseAttempts = 5;

class CActionFailure {
public:
    explicit CActionFailure(QString strWhat) : m_strWhat(std::move(strWhat)) {}
    const QString& What() const { return m_strWhat; }

private:
    QString m_strWhat;
};

QString Quoted(const QString& strText)
{
    QString strEscaped = strText;
    strEscaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + strEscaped + u'"';
}

QString DescribeWindow(const QWidget& window)
{
    return QStringLiteral("the window %1").arg(Quoted(WindowCaption(window)));
}

// Where a person clicks a control: its middle, except for check boxes and radio buttons, whose
// box sits at the left and whose caption may end well before the control does.
QPoint ClickPoint(const QWidget& control)
{
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return QPoint(qMin(8, control.width() / 2), control.height() / 2);
    return control.rect().center();
}

void RequireHittable(QWidget& control, QPoint ptLocal, const QString& strWhat)
{
    QWidget* pWindow = control.window();
    const QPoint ptInWindow = control.mapTo(pWindow, ptLocal);
    if (!pWindow->rect().contains(ptInWindow))
        throw CActionFailure(QStringLiteral("%1 lies outside its window").arg(strWhat));
    QWidget* pHit = pWindow->childAt(ptInWindow);
    if (pHit == nullptr && &control == pWindow)
        return;
    if (pHit != &control && (pHit == nullptr || !control.isAncestorOf(pHit)))
        throw CActionFailure(QStringLiteral("%1 is covered by another control").arg(strWhat));
}

// The combo box's arrow, which opens the list of an editable box too.
QPoint ArrowPoint(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect rcArrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    return rcArrow.isValid() ? rcArrow.center() : combo.rect().center();
}

// The middle of the entry, or when the window shows only part of it (a deep entry in a tree
// scrolled sideways), a point on its caption's start.
QPoint EntryPoint(const QTreeView& tree, const QModelIndex& entry)
{
    const QRect rcEntry = tree.visualRect(entry);
    const QRect rcViewport = tree.viewport()->rect();
    if (rcViewport.contains(rcEntry))
        return rcEntry.center();
    const QRect rcShown = rcEntry.intersected(rcViewport);
    return QPoint(rcShown.left() + qMin(rcShown.width() / 2, 2 * tree.indentation()), rcShown.center().y());
}

bool IsInView(const QTreeView& tree, const QModelIndex& entry)
{
    const QRect rcEntry = tree.visualRect(entry);
    return !rcEntry.isEmpty() && !rcEntry.intersected(tree.viewport()->rect()).isEmpty() &&
           tree.viewport()->rect().contains(EntryPoint(tree, entry));
}

// Opens every collapsed entry above the entry, as its expander would, then scrolls it into view.
void RevealEntry(QTreeView& tree, const QModelIndex& entry)
{
    std::vector<QModelIndex> ancestors;
    for (QModelIndex parent = entry.parent(); parent.isValid() && parent != tree.rootIndex(); parent = parent.parent())
        ancestors.push_back(parent);
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
        if (!tree.isExpanded(*ancestor))
            tree.expand(*ancestor);
    }
    tree.scrollTo(entry);
    // A tree wider than its window scrolls sideways too, as a person drags its scroll bar, until the
    // entry's caption begins within the window.
    const QRect rcEntry = tree.visualRect(entry);
    const int nRoom = tree.viewport()->width();
    if (rcEntry.left() < 0 || rcEntry.left() > nRoom / 2) {
        QScrollBar* pBar = tree.horizontalScrollBar();
        pBar->setValue(pBar->value() + rcEntry.left() - qMin(nRoom / 4, 4 * tree.indentation()));
    }
}

// A caption that names its document after a dash ("Vantra Menu – p.vproj") is matched by its
// window's name alone too.
bool CaptionMatches(const QString& strCaption, const QString& strExpected)
{
    return strCaption == strExpected || strCaption.startsWith(strExpected + QStringLiteral(" \u2013 "));
}

QString PathText(const QStringList& path)
{
    return Quoted(path.join(QStringLiteral(" / ")));
}

}  // namespace

CActionPlayer::CActionPlayer(std::vector<CScriptAction> actions, QObject* pParent)
    : QObject(pParent), m_Actions(std::move(actions))
{
    m_Clock.start();
}

void CActionPlayer::Start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    ScheduleTick();
}

QString CActionPlayer::Run()
{
    Start();
    if (!m_bFinished) {
        QEventLoop loop;
        connect(this, &CActionPlayer::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_strFailure;
}

QString CActionPlayer::Conclude()
{
    if (!m_bFinished && !m_bFailed && (!m_Steps.empty() || m_nNext < m_Actions.size())) {
        const int nLine = m_Steps.empty() ? m_Actions[m_nNext].nLine : m_nLine;
        m_strFailure = QStringLiteral("script line %1: no window is open").arg(nLine);
        m_bFailed = true;
    }
    m_bFinished = true;
    m_Steps.clear();
    return m_strFailure;
}

void CActionPlayer::ScheduleTick()
{
    QTimer::singleShot(0, this, &CActionPlayer::Tick);
}

void CActionPlayer::Then(std::function<void()> step, int nDelayMs)
{
    m_Steps.push_back({m_Clock.elapsed() + nDelayMs, std::move(step)});
}

void CActionPlayer::Tick()
{
    if (m_bFinished)
        return;
    // Input that a step sends is delivered at once, and Qt turns the event loop once after it: the
    // script waits until the step is done. A step that opens a modal window (or any other event
    // loop of its own) goes on inside that loop, and so does the script.
    if (IsInsideRunningStep()) {
        QTimer::singleShot(1, this, &CActionPlayer::Tick);
        return;
    }
    if (m_bFailed || (m_Steps.empty() && m_nNext >= m_Actions.size())) {
        CloseTopWindow();
        return;
    }
    // The next tick is due before the action runs: an action that opens a modal loop continues
    // the script inside it.
    if (!m_Steps.empty()) {
        const qint64 nWait = m_Steps.front().nDueMs - m_Clock.elapsed();
        if (nWait > 0) {
            QTimer::singleShot(std::chrono::milliseconds(nWait), this, &CActionPlayer::Tick);
            return;
        }
        ScheduleTick();
        const std::function<void()> step = std::move(m_Steps.front().run);
        m_Steps.pop_front();
        RunStep(step);
        return;
    }
    ScheduleTick();
    const CScriptAction& action = m_Actions[m_nNext++];
    m_nLine = action.nLine;
    RunStep([this, &action] { Perform(action); });
}

bool CActionPlayer::IsInsideRunningStep() const
{
    return !m_StepLoopLevels.empty() && QThread::currentThread()->loopLevel() <= m_StepLoopLevels.back();
}

void CActionPlayer::RunStep(const std::function<void()>& step)
{
    const int nLine = m_nLine;
    m_StepLoopLevels.push_back(QThread::currentThread()->loopLevel());
    struct CPop {
        std::vector<int>& levels;
        ~CPop() { levels.pop_back(); }
    } pop{m_StepLoopLevels};
    try {
        step();
    } catch (const CActionFailure& failure) {
        if (!m_bFailed) {
            m_bFailed = true;
            m_strFailure = QStringLiteral("script line %1: %2").arg(nLine).arg(failure.What());
        }
        m_Steps.clear();
    }
}

void CActionPlayer::CloseTopWindow()
{
    QWidget* pTop = QApplication::activePopupWidget();
    if (pTop == nullptr)
        pTop = QApplication::activeModalWidget();
    if (pTop == nullptr) {
        m_bFinished = true;
        emit Finished();
        return;
    }
    m_nCloseAttempts = pTop == m_pClosing ? m_nCloseAttempts + 1 : 0;
    m_pClosing = pTop;
    if (m_nCloseAttempts >= g_nCloseAttempts) {
        if (!m_bFailed)
            m_strFailure = QStringLiteral("script line %1: %2 does not close").arg(m_nLine).arg(DescribeWindow(*pTop));
        m_bFailed = true;
        m_bFinished = true;
        emit Finished();
        return;
    }
    ScheduleTick();
    auto* pDialog = qobject_cast<QDialog*>(pTop);
    // A window cancelled once and still open asked back (whether to discard its changes), and the
    // question was cancelled: the script's ending cancels without saving all the same.
    const bool bCancelledBefore = std::find(m_Cancelled.begin(), m_Cancelled.end(), pTop) != m_Cancelled.end();
    if (pDialog != nullptr && m_nCloseAttempts == 0 && !bCancelledBefore) {
        m_Cancelled.emplace_back(pDialog);
        pDialog->reject();
    } else if (pDialog != nullptr)
        pDialog->hide();  // ends its modal loop even when its own Cancel did not
    else
        pTop->close();
}

QWidget& CActionPlayer::RequireWindow() const
{
    QWidget* pWindow = ActiveWindow();
    if (pWindow == nullptr)
        throw CActionFailure("no window is open");
    return *pWindow;
}

QWidget& CActionPlayer::RequireControl(QWidget& window, int nID) const
{
    QWidget* pControl = FindControl(&window, nID);
    if (pControl == nullptr)
        throw CActionFailure(QStringLiteral("%1 has no control %2").arg(DescribeWindow(window)).arg(nID));
    return *pControl;
}

QWidget& CActionPlayer::RequireUsable(QWidget& control, int nID) const
{
    if (!control.isVisible())
        throw CActionFailure(QStringLiteral("control %1 is hidden").arg(nID));
    if (!control.isEnabled())
        throw CActionFailure(QStringLiteral("control %1 is disabled").arg(nID));
    return control;
}

void CActionPlayer::Perform(const CScriptAction& action)
{
    QWidget& window = RequireWindow();
    switch (action.nAction) {
    case EAction::Page: ShowPage(window, action); break;
    case EAction::Select: SelectEntry(window, action); break;
    case EAction::Click: ClickControl(window, action); break;
    case EAction::DoubleClick: DoubleClickControl(window, action); break;
    case EAction::Type: TypeInto(window, action); break;
    case EAction::Choose: ChooseEntry(window, action); break;
    case EAction::Key:
        for (const QKeyCombination& key : action.keys)
            PressKey(window, key);
        break;
    case EAction::Drag: DragEntry(window, action); break;
    case EAction::Expect: ExpectText(window, action); break;
    case EAction::ExpectTree: ExpectTree(window, action); break;
    case EAction::ExpectWindow:
        if (!CaptionMatches(WindowCaption(window), action.strText))
            throw CActionFailure(QStringLiteral("the active window is %1, not %2")
                                     .arg(Quoted(WindowCaption(window)), Quoted(action.strText)));
        break;
    case EAction::Picture: TakePicture(window, action); break;
    case EAction::Answer: AnswerMessageBox(window, action); break;
    }
}

namespace {

QTreeView& RequireTree(QWidget& window)
{
    QTreeView* pTree = FindTree(window);
    if (pTree == nullptr)
        throw CActionFailure(QStringLiteral("%1 shows no tree").arg(DescribeWindow(window)));
    return *pTree;
}

QModelIndex RequireEntry(QTreeView& tree, const QStringList& path)
{
    QString strProblem;
    const QModelIndex entry = FindTreeEntry(tree, path, strProblem);
    if (!entry.isValid())
        throw CActionFailure(QStringLiteral("no tree entry %1: %2").arg(PathText(path), strProblem));
    return entry;
}

// The entry revealed and in view, and the point where a person clicks it.
QPoint RevealedEntryPoint(QTreeView& tree, const QStringList& path)
{
    const QModelIndex entry = RequireEntry(tree, path);
    RevealEntry(tree, entry);
    if (!IsInView(tree, entry))
        throw CActionFailure(QStringLiteral("the tree entry %1 cannot be scrolled into view").arg(PathText(path)));
    const QPoint ptEntry = EntryPoint(tree, entry);
    RequireHittable(*tree.viewport(), ptEntry, QStringLiteral("the tree entry %1").arg(PathText(path)));
    return ptEntry;
}

}  // namespace

void CActionPlayer::SelectEntry(QWidget& window, const CScriptAction& action)
{
    QTreeView& tree = RequireTree(window);
    if (!tree.isEnabled())
        throw CActionFailure("the tree is disabled");
    ClickAt(*tree.viewport(), RevealedEntryPoint(tree, action.path));
}

void CActionPlayer::ClickControl(QWidget& window, const CScriptAction& action)
{
    QWidget& control = RequireUsable(RequireControl(window, action.nControlId), action.nControlId);
    const QPoint ptClick = ClickPoint(control);
    RequireHittable(control, ptClick, QStringLiteral("control %1").arg(action.nControlId));
    ClickAt(control, ptClick);
}

void CActionPlayer::DoubleClickControl(QWidget& window, const CScriptAction& action)
{
    QWidget& control = RequireUsable(RequireControl(window, action.nControlId), action.nControlId);
    if (action.path.isEmpty()) {
        const QPoint ptClick = ClickPoint(control);
        RequireHittable(control, ptClick, QStringLiteral("control %1").arg(action.nControlId));
        DoubleClickAt(control, ptClick);
        return;
    }
    auto* pTree = qobject_cast<QTreeView*>(&control);
    if (pTree == nullptr)
        throw CActionFailure(QStringLiteral("control %1 is not a tree").arg(action.nControlId));
    DoubleClickAt(*pTree->viewport(), RevealedEntryPoint(*pTree, action.path));
}

void CActionPlayer::TypeInto(QWidget& window, const CScriptAction& action)
{
    QWidget& control = RequireUsable(RequireControl(window, action.nControlId), action.nControlId);
    QWidget* pField = &control;
    if (auto* pCombo = qobject_cast<QComboBox*>(&control)) {
        if (pCombo->lineEdit() == nullptr)
            throw CActionFailure(QStringLiteral("control %1 is a list without an edit field").arg(action.nControlId));
        pField = pCombo->lineEdit();
    } else if (!ControlText(control).has_value() || qobject_cast<QAbstractButton*>(&control) != nullptr) {
        throw CActionFailure(QStringLiteral("control %1 takes no typing").arg(action.nControlId));
    }
    const QPoint ptClick = ClickPoint(*pField);
    RequireHittable(*pField, ptClick, QStringLiteral("control %1").arg(action.nControlId));
    ClickAt(*pField, ptClick);
    PressKey(window, QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    if (action.strText.isEmpty())
        PressKey(window, QKeyCombination(Qt::Key_Delete));
    else
        TypeText(window, action.strText);
}

void CActionPlayer::ChooseEntry(QWidget& window, const CScriptAction& action)
{
    QWidget& control = RequireUsable(RequireControl(window, action.nControlId), action.nControlId);
    const int nID = action.nControlId;
    const QString strEntry = action.strText;
    auto clickEntry = [nID, strEntry](QAbstractItemView& view) {
        const QModelIndex entry = FindListEntry(view, strEntry);
        if (!entry.isValid())
            throw CActionFailure(QStringLiteral("control %1 has no entry %2").arg(nID).arg(Quoted(strEntry)));
        // In the middle of the list, clear of the scroll arrows that a long drop-down list shows at its ends.
        view.scrollTo(entry, QAbstractItemView::PositionAtCenter);
        ClickAt(*view.viewport(), view.visualRect(entry).center());
    };
    if (auto* pView = qobject_cast<QAbstractItemView*>(&control)) {
        clickEntry(*pView);
        return;
    }
    auto* pCombo = qobject_cast<QComboBox*>(&control);
    if (pCombo == nullptr)
        throw CActionFailure(QStringLiteral("control %1 is neither a combo box nor a list").arg(nID));
    if (!FindListEntry(*pCombo->view(), strEntry).isValid())
        throw CActionFailure(QStringLiteral("control %1 has no entry %2").arg(nID).arg(Quoted(strEntry)));
    // A person opens the list, then picks the entry once it is there; a list just opened ignores
    // a release that comes sooner than a double click would.
    ClickAt(*pCombo, ArrowPoint(*pCombo));
    QPointer<QComboBox> pOpened(pCombo);
    Then(
        [pOpened, nID, clickEntry] {
            if (!pOpened || !pOpened->view()->isVisible())
                throw CActionFailure(QStringLiteral("the list of control %1 did not open").arg(nID));
            clickEntry(*pOpened->view());
        },
        QApplication::doubleClickInterval() + 50);
}

void CActionPlayer::DragEntry(QWidget& window, const CScriptAction& action)
{
    QTreeView& tree = RequireTree(window);
    // As a person scrolls before dragging: the source into view, then the target as far as the
    // source stays in view.
    const QModelIndex target = RequireEntry(tree, action.targetPath);
    RevealEntry(tree, target);
    const QPoint ptSource = RevealedEntryPoint(tree, action.path);
    if (!IsInView(tree, target))
        throw CActionFailure(QStringLiteral("the drop target %1 is not in view").arg(PathText(action.targetPath)));
    const QPoint ptTarget = EntryPoint(tree, target);
    QPointer<QWidget> pViewport(tree.viewport());
    auto requireViewport = [pViewport]() -> QWidget& {
        if (!pViewport)
            throw CActionFailure("the tree closed during the drag");
        return *pViewport;
    };
    PressAt(*pViewport, ptSource);
    for (int nMove = 1; nMove <= g_nDragMoves; ++nMove) {
        const QPoint ptMove = ptSource + (ptTarget - ptSource) * nMove / g_nDragMoves;
        Then([requireViewport, ptMove] { MoveTo(requireViewport(), ptMove); });
    }
    Then([requireViewport, ptTarget] { ReleaseAt(requireViewport(), ptTarget); });
}

void CActionPlayer::ShowPage(QWidget& window, const CScriptAction& action)
{
    QTabBar* pTabs = FindTabBar(window);
    if (pTabs == nullptr)
        throw CActionFailure(QStringLiteral("%1 has no pages").arg(DescribeWindow(window)));
    const int nTab = FindTab(*pTabs, action.strText);
    if (nTab < 0)
        throw CActionFailure(QStringLiteral("%1 has no page %2").arg(DescribeWindow(window), Quoted(action.strText)));
    if (!pTabs->isTabEnabled(nTab))
        throw CActionFailure(QStringLiteral("the page %1 is disabled").arg(Quoted(action.strText)));
    ClickAt(*pTabs, pTabs->tabRect(nTab).center());
}

void CActionPlayer::ExpectText(QWidget& window, const CScriptAction& action)
{
    const QWidget& control = RequireControl(window, action.nControlId);
    const std::optional<QString> strText = ControlText(control);
    if (!strText.has_value())
        throw CActionFailure(QStringLiteral("control %1 shows no text").arg(action.nControlId));
    if (*strText != action.strText)
        throw CActionFailure(QStringLiteral("control %1 shows %2, not %3")
                                 .arg(action.nControlId)
                                 .arg(Quoted(*strText), Quoted(action.strText)));
}

void CActionPlayer::ExpectTree(QWidget& window, const CScriptAction& action)
{
    const QString strTree = TreeText(RequireTree(window));
    if (strTree != action.strText)
        throw CActionFailure(QStringLiteral("the tree is %1").arg(Quoted(strTree)));
}

void CActionPlayer::TakePicture(QWidget& window, const CScriptAction& action)
{
    if (!window.grab().save(action.strText, "PNG"))
        throw CActionFailure(QStringLiteral("cannot write the picture %1").arg(Quoted(action.strText)));
}

void CActionPlayer::AnswerMessageBox(QWidget& window, const CScriptAction& action)
{
    auto* pBox = qobject_cast<QMessageBox*>(&window);
    if (pBox == nullptr)
        throw CActionFailure(QStringLiteral("%1 on top is no message box").arg(DescribeWindow(window)));
    QAbstractButton* pButton = FindMessageBoxButton(*pBox, action.strText);
    if (pButton == nullptr) {
        QStringList captions;
        for (QAbstractButton* pOther : pBox->buttons())
            captions.push_back(Quoted(StripMnemonic(pOther->text())));
        throw CActionFailure(QStringLiteral("the message box has no button %1, only %2")
                                 .arg(Quoted(action.strText), captions.join(QStringLiteral(", "))));
    }
    ClickAt(*pButton, pButton->rect().center());
}
