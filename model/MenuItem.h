#pragma once
// One entry of the menu with its sub-entries. Items own their children by value; every copy is deep.

#include "Archive.h"
#include "CompactString.h"

#include <cstdint>
#include <vector>

// Menus nest at most this many levels. Loading refuses deeper records, so that no walk over a tree,
// recursive or not, can be driven into exhausting the stack by a damaged or hostile block.
inline constexpr int g_nMaxMenuDepth = 1000;

class CMenuItem {
public:
    CMenuItem() = default;
    // Deep: the target's child list is made as long as the source's and each child assigned in turn.
    CMenuItem(const CMenuItem& other) = default;
    CMenuItem(CMenuItem&& other) noexcept = default;
    CMenuItem& operator=(const CMenuItem& other) = default;
    CMenuItem& operator=(CMenuItem&& other) noexcept = default;
    ~CMenuItem() = default;

    // Stores or loads the item's record, children included, as the archive's direction says.
    void Serialize(CArchive& ar);

    // Stores or loads a list of items as a count followed by one record each. nDepth is the level of
    // the list's items (0 for the top level); loading refuses items deeper than g_nMaxMenuDepth.
    static void SerializeList(CArchive& ar, std::vector<CMenuItem>& items, int nDepth = 0);

    CCompactString m_strText;    // caption
    CCompactString m_strURL;     // link in the link encoding; empty links nowhere
    CCompactString m_strTarget;  // target window or frame; empty for none
    CCompactString m_strIcon;    // Font Awesome icon name without prefix; empty for none
    CCompactString m_strName;    // the editor's second copy of the caption
    int32_t m_bExpanded = 1;     // the editor's tree node is expanded
    std::vector<CMenuItem> m_Children;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar, int nDepth);
    static void StoreList(CArchive& ar, const std::vector<CMenuItem>& items);
    static void LoadList(CArchive& ar, std::vector<CMenuItem>& items, int nDepth);
};
