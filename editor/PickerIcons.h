#pragma once
// The page picker's pictures, 16 by 16 pixels: the site (icon 31718, also the window's icon), a page
// (icon 31717) and a folder (icon 131), in the order of the picker's image list.

#include <QIcon>

#include <array>

QIcon PickerSiteIcon();
QIcon PickerPageIcon();
QIcon PickerFolderIcon();

// Images 0, 1 and 2 of the picker's tree.
std::array<QIcon, 3> PickerImageList();
