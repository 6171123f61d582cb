#pragma once
// The menu on the system clipboard: a self-contained byte stream under the format "KCV_MENU_DATA",
// so that a menu copied in one running host pastes in another.

#include "editor/logic/MenuBarItem.h"

#include <QString>

#include <string>
#include <vector>

// The clipboard format: on Windows Qt maps this MIME type to the registered format of that name.
extern const QString g_cfMenuData;

// Puts clipboard bytes (StoreClipboardItems, StoreClipboardTree) on the clipboard, replacing whatever
// it held.
void WriteToClipboard(std::vector<uint8_t> bytes);

// Fills the empty list from the clipboard when it offers the format; true when the list is then not
// empty. Damaged bytes raise CArchiveException and leave the list empty.
bool ReadFromClipboard(std::vector<CMenuBarItem>& items);

// Whether the clipboard offers the format now.
bool ClipboardHasMenu();

// The message that reports clipboard data that could not be read.
std::u16string ClipboardReadFailureMessage(const CArchiveException& error);
