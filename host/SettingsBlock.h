#pragma once
// The host's own reading of a settings block, for showing and exporting a menu. The module stays the
// owner of the format; vantra reads only blocks that the module has just stored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Menus nest at most this many levels: the module refuses a block that nests deeper as damaged, so
// the host's writers refuse such menus before they reach it.
inline constexpr int g_nMaxBlockItemDepth = 1000;

class CBlockItem {
public:
    int m_nDepth = 0;
    std::u16string m_strText;
    std::u16string m_strURL;
    std::u16string m_strTarget;
    std::u16string m_strIcon;
    std::u16string m_strName;
    int32_t m_bExpanded = 1;
    uint64_t m_nChildren = 0;
};

// Receives the items of a block one by one in depth-first pre-order; the item's strings are reused
// for the next one, so a visitor copies what it keeps.
class CBlockItemVisitor {
public:
    virtual ~CBlockItemVisitor() = default;
    virtual void Item(const CBlockItem& item) = 0;
};

class CBlockSettings {
public:
    int32_t m_nVersion = 0;
    int32_t m_nID = 0;
    std::vector<CBlockItem> m_Items;  // depth-first pre-order, the host's link numbering
    // Where the item list (its count and records) lies in the block.
    uint64_t m_nItemsBegin = 0;
    uint64_t m_nItemsEnd = 0;
    std::u16string m_strFontName;
    int32_t m_nFontSize = 0;
    int32_t m_nReserved1 = 0;
    uint32_t m_crText = 0;
    uint32_t m_crTextHover = 0;
    uint32_t m_crBackground = 0;
    uint32_t m_crBackgroundHover = 0;
    int32_t m_nFontStyle = 0;
    int32_t m_nReserved2 = 0;
    int32_t m_nPaddingLeft = 0;
    int32_t m_nPaddingTop = 0;
    int32_t m_nPaddingRight = 0;
    int32_t m_nPaddingBottom = 0;
    std::u16string m_strReserved;
    std::u16string m_strBackText;
    int32_t m_nReserved3 = 0;
    uint32_t m_crReserved = 0;
    std::vector<std::pair<std::u16string, std::u16string>> m_Breakpoints;
    // Where the breakpoint map begins: the map is the block's last field.
    size_t m_nBreakpointsOffset = 0;
};

// Raises CArchiveException when the block is damaged.
CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block);
// The same, handing the items to the visitor instead of keeping them in m_Items.
CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block, CBlockItemVisitor& visitor);

// The block with one more breakpoint entry, or the entry's value replaced: the map is rewritten
// at its place at the end. The block must be one the module has just stored (version 101).
std::vector<uint8_t> WithBreakpointEntry(std::span<const uint8_t> block, std::u16string_view strKey,
                                         std::u16string_view strValue);
