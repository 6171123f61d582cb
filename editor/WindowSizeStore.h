#pragma once
// The size a resizable window of the editor had when it was last closed, kept in the host's settings
// store (section "Settings", one entry per window, "WIDTH,HEIGHT"), so that it opens that size next
// time. A size smaller than the window's minimum, or an entry that is no size, is passed over.

#include <QWidget>

#include <string_view>

// Entry names of the windows that keep their size.
inline constexpr std::u16string_view g_strSheetSizeEntry = u"PropertiesSheetSize";
inline constexpr std::u16string_view g_strItemDialogSizeEntry = u"MenuItemDialogSize";

void RestoreWindowSize(QWidget& window, std::u16string_view strEntry);
// The size the window has when not maximized; the store is written only when that size differs
// from the one kept.
void KeepWindowSize(const QWidget& window, std::u16string_view strEntry);
