/*
 * Looks up windows, controls and entries by what they display, without changing them. Lookups by
 * label compare the whole text exactly, case included, and return the first match, so a later
 * duplicate cannot be reached. Tree and list searches read the view's model from its root index,
 * so entries under collapsed branches are found as well. A failed lookup gives a null pointer, an
 * invalid index or -1, which the caller must check before use.
 */
#include "platform/qtwidgets/player/WidgetQueries.h"

#include "platform/qtwidgets/WidgetStrings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeView>

#include <vector>

QWidget* ActiveWindow()
{
    // A popup comes first because Qt sends mouse and key input to it while it is open, even above
    // a modal dialog.
    if (QWidget* pPopup = QApplication::activePopupWidget())
        return pPopup;
    QWidget* pModal = QApplication::activeModalWidget();
    QWidget* pActive = QApplication::activeWindow();
    // A window that a modal one opened without a modal loop of its own (the colour palette) is on
    // top of it while it is active.
    if (pActive && pModal && pActive != pModal) {
        // The parent may be a control inside the modal window, so each ancestor's window() is
        // compared, not the ancestor itself.
        for (QWidget* pOwner = pActive->parentWidget(); pOwner; pOwner = pOwner->parentWidget())
            if (pOwner->window() == pModal)
                return pActive;
    }
    // Any other active window is blocked by the modal one, so input aimed at it would be lost.
    if (pModal)
        return pModal;
    if (pActive)
        return pActive;
    // Reached when the application has no active window, for example while a new window still
    // waits for activation.
    QWidget* pLast = nullptr;
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (pTop->isVisible() && !pTop->isMinimized())
            pLast = pTop;
    }
    return pLast;
}

QString WindowCaption(const QWidget& window)
{
    return window.windowTitle();
}

// An empty string means the control shows text that is empty; nullopt means it has no text to
// read. The casts come before the "text" property because buttons and labels have that property
// too, and it would return their captions with the mnemonic markers.
std::optional<QString> ControlText(const QWidget& control)
{
    if (auto* pEdit = qobject_cast<const QLineEdit*>(&control))
        return pEdit->text();
    if (auto* pCombo = qobject_cast<const QComboBox*>(&control))
        return pCombo->currentText();
    if (auto* pSpin = qobject_cast<const QAbstractSpinBox*>(&control))
        return pSpin->text();
    if (auto* pPlain = qobject_cast<const QPlainTextEdit*>(&control))
        return pPlain->toPlainText();
    if (auto* pRich = qobject_cast<const QTextEdit*>(&control))
        return pRich->toPlainText();
    if (auto* pButton = qobject_cast<const QAbstractButton*>(&control))
        return StripMnemonic(pButton->text());
    if (auto* pLabel = qobject_cast<const QLabel*>(&control))
        return StripMnemonic(pLabel->text());
    if (auto* pGroup = qobject_cast<const QGroupBox*>(&control))
        return StripMnemonic(pGroup->title());
    // Without a current entry the index is invalid and its data converts to an empty string, not
    // to nullopt.
    if (auto* pView = qobject_cast<const QAbstractItemView*>(&control))
        return pView->currentIndex().data(Qt::DisplayRole).toString();
    const QVariant text = control.property("text");
    if (text.isValid())
        return text.toString();
    return std::nullopt;
}

QTreeView* FindTree(const QWidget& window)
{
    for (QTreeView* pTree : window.findChildren<QTreeView*>()) {
        // findChildren also descends into dialogs owned by this window, so the window() test keeps
        // their trees out. The visibility test skips trees on tab pages that are not showing.
        if (pTree->window() == window.window() && pTree->isVisible())
            return pTree;
    }
    return nullptr;
}

namespace {

// Searches one level only and reads column 0, so text in other columns never matches.
QModelIndex FindChildByLabel(const QAbstractItemModel& model, const QModelIndex& parent, const QString& strLabel)
{
    const int nRows = model.rowCount(parent);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const QModelIndex child = model.index(nRow, 0, parent);
        if (child.data(Qt::DisplayRole).toString() == strLabel)
            return child;
    }
    return {};
}

}  // namespace

// An empty path returns the root index and leaves strProblem untouched. For "Menu / Blog / X" with
// no X, the problem reads "Blog" has no entry "X", naming just the nearest parent. A view without
// a model fails at the first label.
QModelIndex FindTreeEntry(const QTreeView& tree, const QStringList& path, QString& strProblem)
{
    const QAbstractItemModel* pModel = tree.model();
    QModelIndex entry = tree.rootIndex();
    QString strAbove;
    for (const QString& strLabel : path) {
        const QModelIndex child = pModel ? FindChildByLabel(*pModel, entry, strLabel) : QModelIndex();
        if (!child.isValid()) {
            strProblem = strAbove.isEmpty() ? QStringLiteral("the tree has no top-level entry \"%1\"").arg(strLabel)
                                            : QStringLiteral("\"%1\" has no entry \"%2\"").arg(strAbove, strLabel);
            return {};
        }
        entry = child;
        strAbove = strLabel;
    }
    return entry;
}

QString TreeText(const QTreeView& tree)
{
    const QAbstractItemModel* pModel = tree.model();
    if (pModel == nullptr)
        return {};
    // An explicit stack of (parent, next row): a tree of any depth is walked without recursion.
    struct CLevel {
        QModelIndex parent;
        int nNextRow;
    };
    std::vector<CLevel> levels{{tree.rootIndex(), 0}};
    QStringList lines;
    while (!levels.empty()) {
        CLevel& level = levels.back();
        if (level.nNextRow >= pModel->rowCount(level.parent)) {
            levels.pop_back();
            continue;
        }
        // The row is advanced before the push below, which may reallocate the vector and leave the
        // level reference dangling; level must not be used after it.
        const QModelIndex entry = pModel->index(level.nNextRow++, 0, level.parent);
        // The depth is taken before the entry's own level is pushed: a top-level entry has one
        // level on the stack and no indent, its child has two levels and 2 blanks.
        lines.push_back(QString(2 * qsizetype(levels.size() - 1), u' ') + entry.data(Qt::DisplayRole).toString());
        levels.push_back({entry, 0});
    }
    return lines.join(u'\n');
}

QModelIndex FindListEntry(const QAbstractItemView& view, const QString& strText)
{
    const QAbstractItemModel* pModel = view.model();
    if (pModel == nullptr)
        return {};
    return FindChildByLabel(*pModel, view.rootIndex(), strText);
}

QTabBar* FindTabBar(const QWidget& window)
{
    // Same filter as in FindTree: tab bars of owned dialogs and hidden ones are passed over.
    for (QTabBar* pTabs : window.findChildren<QTabBar*>()) {
        if (pTabs->window() == window.window() && pTabs->isVisible())
            return pTabs;
    }
    return nullptr;
}

// Returns the tab's index in the bar. Markers are stripped from the tab's text only, so strCaption
// must be given without them.
int FindTab(const QTabBar& tabs, const QString& strCaption)
{
    for (int i = 0; i < tabs.count(); ++i) {
        if (StripMnemonic(tabs.tabText(i)) == strCaption)
            return i;
    }
    return -1;
}

QAbstractButton* FindMessageBoxButton(const QWidget& box, const QString& strCaption)
{
    // Null stands both for a window that is not a QMessageBox and for a box without such a button;
    // a caller that must tell them apart has to test the type itself.
    const auto* pBox = qobject_cast<const QMessageBox*>(&box);
    if (pBox == nullptr)
        return nullptr;
    for (QAbstractButton* pButton : pBox->buttons()) {
        if (StripMnemonic(pButton->text()) == strCaption)
            return pButton;
    }
    return nullptr;
}
