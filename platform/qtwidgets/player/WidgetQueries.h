#pragma once
// What a person sees of the windows: the window on top, a control's text, the entries of a tree by
// their labels, the tabs and a message box's buttons. Plain lookups, no input.

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QTabBar;
class QTreeView;
class QWidget;

// The window that input goes to now: an open popup, else the modal window on top, else the active
// window, else the top-level window shown last. Null when no window is open.
QWidget* ActiveWindow();

// The caption a person reads: the window title.
QString WindowCaption(const QWidget& window);

// The text a control shows: an edit's or combo box's text, a button's or label's caption without its
// mnemonic markers, a group box's title, the current entry of a tree or list; a custom control shows
// its "text" property. Nothing when the control shows no text.
std::optional<QString> ControlText(const QWidget& control);

// The first visible tree of the window.
QTreeView* FindTree(const QWidget& window);

// The entry at the path of labels from the top level. On failure, strProblem says which label was
// not found below which entry.
QModelIndex FindTreeEntry(const QTreeView& tree, const QStringList& path, QString& strProblem);

// Every entry in order, one a line, indented two blanks a level, "\n" between lines.
QString TreeText(const QTreeView& tree);

// The row of the view's model whose text is strText, or an invalid index.
QModelIndex FindListEntry(const QAbstractItemView& view, const QString& strText);

QTabBar* FindTabBar(const QWidget& window);
int FindTab(const QTabBar& tabs, const QString& strCaption);

// The button of the message box whose caption, without mnemonic markers, is strCaption.
QAbstractButton* FindMessageBoxButton(const QWidget& box, const QString& strCaption);
