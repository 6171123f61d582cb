#pragma once
// The host's writer of a settings block in the form the module stores and loads it, for menus that
// come from outside (JSON, HTML): items one by one in depth-first pre-order, each list's count
// filled in when the list ends, then the settings that follow the items.

#include "SettingsBlock.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class CBlockWriter {
public:
    // nExpectedBytes: room to hold from the start, so that a large menu is not copied as it grows.
    explicit CBlockWriter(size_t nExpectedBytes = 0);

    // The fields of an item; its children follow until the matching EndItem. Returns where the
    // fields lie, for RewriteItemFields.
    size_t BeginItem(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                     std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded);
    // New fields for the item begun last at nAt, while it is still open; its children move with them.
    void RewriteItemFields(size_t nAt, std::u16string_view strText, std::u16string_view strURL,
                           std::u16string_view strTarget, std::u16string_view strIcon, std::u16string_view strName,
                           int32_t bExpanded);
    void EndItem();
    // Item records already in block form, such as a new object's sample menu, as the top level.
    void TopLevelRecords(std::span<const uint8_t> list);
    // Levels open now: 0 at the top level, 1 inside a top-level item, and so on.
    int Depth() const { return static_cast<int>(m_OpenLists.size()) - 1; }

    // The whole block: the items written so far and the settings after them (the identifier, style,
    // reserved values and breakpoint entries of settings; its m_Items are not read).
    std::vector<uint8_t> Finish(const CBlockSettings& settings);

private:
    struct COpenList {
        size_t nCountAt;
        uint64_t nCount;
    };
    void ItemFields(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                    std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded);
    uint8_t* Room(size_t nBytes);
    void Append(const void* pData, size_t nBytes);
    void Int(uint32_t nValue);
    void String(std::u16string_view strValue);
    void CloseList();

    std::vector<uint8_t> m_Bytes;  // longer than what is written: the block is its first m_nUsed bytes
    size_t m_nUsed = 0;
    std::vector<COpenList> m_OpenLists;
};
