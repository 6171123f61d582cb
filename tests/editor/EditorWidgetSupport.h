#pragma once
// What the editor's widget tests share: acting on a modal dialog once it runs, the menu items
// page's tree as text and entries by their path of labels.

#include "platform/qtwidgets/WidgetStrings.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <string>

// Runs act on the widget of class T that active() names, as soon as it is open (from the event loop
// that runs it), so that a test can drive what a click or a key opens.
template <class T> void WhenActive(QWidget* (*active)(), std::function<void(T&)> act)
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(5);
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [pTimer, active, act = std::move(act)] {
        T* pWidget = qobject_cast<T*>(active());
        if (!pWidget || !pWidget->isVisible())
            return;
        pTimer->stop();
        pTimer->deleteLater();
        act(*pWidget);
    });
    pTimer->start();
}

// The next modal dialog of class T.
template <class T> void WhenModal(std::function<void(T&)> act)
{
    WhenActive<T>(&QApplication::activeModalWidget, std::move(act));
}

// The tree below the root "Menu", one entry a line indented by two blanks a level, "+" after an
// open entry with children.
inline void AppendTreeText(const QTreeWidgetItem* pItem, int nLevel, std::string& strText)
{
    for (int i = 0; i < pItem->childCount(); ++i) {
        const QTreeWidgetItem* pChild = pItem->child(i);
        strText += std::string(static_cast<size_t>(nLevel) * 2, ' ') + pChild->text(0).toStdString();
        strText += pChild->childCount() > 0 && pChild->isExpanded() ? "+\n" : "\n";
        AppendTreeText(pChild, nLevel + 1, strText);
    }
}

inline std::string TreeText(const QTreeWidget& tree)
{
    std::string strText;
    if (tree.topLevelItemCount() > 0)
        AppendTreeText(tree.topLevelItem(0), 0, strText);
    return strText;
}

// The entry at a path of labels below the root, "Blog/Design"; the root for an empty path.
inline QTreeWidgetItem* EntryAt(const QTreeWidget& tree, const QString& strPath)
{
    QTreeWidgetItem* pItem = tree.topLevelItem(0);
    if (strPath.isEmpty())
        return pItem;
    for (const QString& strLabel : strPath.split(u'/')) {
        QTreeWidgetItem* pFound = nullptr;
        for (int i = 0; pItem && i < pItem->childCount() && !pFound; ++i)
            if (pItem->child(i)->text(0) == strLabel)
                pFound = pItem->child(i);
        pItem = pFound;
    }
    return pItem;
}
