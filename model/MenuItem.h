#pragma once
// One entry of the menu with its sub-entries. Items own their children by value; every copy is deep.

#include "boundary/Archive.h"
#include "model/BlockFormat.h"
#include "platform/CompactString.h"

#include <cstdint>
#include <vector>

class CMenuItem {
public:
    CMenuItem() = default;
    // Deep: the target's child list is made as long as the source's and each child assigned in turn.
    CMenuItem(const CMenuItem& other) = default;
    CMenuItem(CMenuItem&& other) noexcept = default;
    CMenuItem& operator=(const CMenuItem& other) = default;
    CMenuItem& operator=(CMenuItem&& other) noexcept = default;
    ~CMenuItem() = default;

    // Stores or loads the item's record, children included, as the archive's direction says; the
    // block's format (BlockFormat.h) gives the record.
    void Serialize(CArchive& ar);

    // Stores or loads a list of items as a count followed by one record each; loading refuses items
    // nested deeper than g_nMaxMenuDepth.
    static void SerializeList(CArchive& ar, std::vector<CMenuItem>& items);

    CCompactString m_strText;    // caption
    CCompactString m_strURL;     // link in the link encoding; empty links nowhere
    CCompactString m_strTarget;  // target window or frame; empty for none
    CCompactString m_strIcon;    // Font Awesome icon name without prefix; empty for none
    CCompactString m_strName;    // the editor's second copy of the caption
    int32_t m_bExpanded = 1;     // the editor's tree node is expanded
    std::vector<CMenuItem> m_Children;
};
