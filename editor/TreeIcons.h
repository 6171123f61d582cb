#pragma once
// The two pictures of the menu items page's tree: image 0, a small tree structure, for the root
// "Menu" (icon 235), and image 1, a small menu window, for every item (icon 236).

#include <QIcon>

QIcon MenuTreeRootIcon();
QIcon MenuTreeItemIcon();
