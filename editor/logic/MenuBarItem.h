#pragma once
// The clipboard form of a menu: CMenuBarItem carries an item's five strings and its children but no
// expanded flag, and the clipboard's bytes are a count followed by one clipboard record per top-level
// item (BlockFormat.h). The bytes may come from any program, so reading refuses what is cut short,
// claims more records than the bytes can hold, or nests deeper than a project may.

#include "boundary/Archive.h"
#include "model/MenuItem.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CMenuBarItem {
public:
    CMenuBarItem() = default;
    // From a menu item: the five strings and the children, the expanded flag dropped.
    explicit CMenuBarItem(const CMenuItem& item);

    // A menu item with the five strings and the children, every one of them expanded.
    CMenuItem ToMenuItem() const;

    // Stores or loads the clipboard record, children included, as the archive's direction says.
    void Serialize(CArchive& ar);

    CCompactString m_strText;
    CCompactString m_strURL;
    CCompactString m_strTarget;
    CCompactString m_strIcon;
    CCompactString m_strName;
    std::vector<CMenuBarItem> m_Children;
};

// The clipboard's bytes of a list of top-level items.
std::vector<uint8_t> StoreClipboardItems(const std::vector<CMenuBarItem>& items);

// Reads a count and that many records from the clipboard's bytes into items; bytes after the last
// record are ignored. Raises CArchiveException on damaged bytes, leaving items empty.
void LoadClipboardItems(std::span<const uint8_t> bytes, std::vector<CMenuBarItem>& items);

// The clipboard list of a menu, and the menu of a clipboard list.
std::vector<CMenuBarItem> ToClipboardItems(const std::vector<CMenuItem>& items);
std::vector<CMenuItem> ToMenuItems(const std::vector<CMenuBarItem>& items);
