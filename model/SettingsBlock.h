#pragma once
// A settings block read whole into plain values, for a reader outside the module (vantra's show,
// export and imports): the items as records in depth-first pre-order, the style, the reserved values
// and the breakpoint entries, with where the item list and the entries lie in the block.

#include "model/BlockFormat.h"
#include "model/StyleSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Receives the items of a block one by one in depth-first pre-order; the record's strings are reused
// for the next one, so a visitor copies what it keeps.
class CItemRecordVisitor {
public:
    virtual ~CItemRecordVisitor() = default;
    virtual void Item(const CItemRecord& item) = 0;
};

class CBlockSettings {
public:
    int32_t m_nVersion = g_nSettingsVersion;
    int32_t m_nID = 0;
    std::vector<CItemRecord> m_Items;  // depth-first pre-order, the host's link numbering
    // Where the item list (its count and records) lies in the block.
    uint64_t m_nItemsBegin = 0;
    uint64_t m_nItemsEnd = 0;
    CStyleSettings m_Style;
    CReservedSettings m_Reserved;
    std::vector<std::pair<std::u16string, std::u16string>> m_Breakpoints;
    // Where the breakpoint map begins: the map is the block's last field.
    size_t m_nBreakpointsOffset = 0;
};

// Raises CArchiveException when the block is damaged.
CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block);
// The same, handing the items to the visitor instead of keeping them in m_Items.
CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block, CItemRecordVisitor& visitor);

// The block with one more breakpoint entry, or the entry's value replaced: the map is rewritten
// at its place at the end. The block must be one the module has just stored (the current version).
std::vector<uint8_t> WithBreakpointEntry(std::span<const uint8_t> block, std::u16string_view strKey,
                                         std::u16string_view strValue);
