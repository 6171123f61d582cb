#pragma once
// A settings block for a menu that arrives item by item (vantra's JSON and HTML imports): items in
// depth-first pre-order written straight into memory, each list's count filled in when the list
// ends, then the header, the tail and the entries through CBlockWriter.

#include "model/SettingsBlock.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class CBlockBuilder {
public:
    // nExpectedBytes: room to hold from the start, so that a large menu is not copied as it grows.
    explicit CBlockBuilder(size_t nExpectedBytes = 0);

    // The fields of an item; its children follow until the matching EndItem.
    void BeginItem(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                   std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded);
    void EndItem();

    // The same record a field at a time, for a reader that writes the fields as they come: OpenItem,
    // the five texts and the flag in block order, BeginChildren, the children, then EndItem.
    void OpenItem();
    void Text(std::u16string_view strValue);
    // Room for a text of at most nMaxUnits units, which the caller writes as UTF-16 little-endian at
    // the place returned; EndText then takes how many it wrote.
    uint8_t* BeginText(size_t nMaxUnits);
    void EndText(size_t nUnits);
    void Flag(int32_t bExpanded);
    void BeginChildren();
    // Where the next field goes, for ReplaceEmptyText and ReplaceFlag.
    size_t Used() const { return m_nUsed; }
    // A field written earlier at nAt given its value after all, for fields that come out of block
    // order; what follows an empty text moves up to make room.
    void ReplaceEmptyText(size_t nAt, std::u16string_view strValue);
    void ReplaceFlag(size_t nAt, int32_t bExpanded);

    // Item records already in block form, such as a new object's sample menu, as the top level.
    void TopLevelRecords(std::span<const uint8_t> list);

    // The whole block: the items written so far and the settings after them (the identifier, style,
    // reserved values and breakpoint entries of settings; its m_Items are not read).
    std::vector<uint8_t> Finish(const CBlockSettings& settings);

private:
    struct COpenList {
        size_t nCountAt;
        uint64_t nCount;
    };
    static size_t TextHeaderBytes(uint64_t nLength);
    static void PutTextHeader(uint8_t* pOut, uint64_t nLength);
    static void PutText(uint8_t* pOut, std::u16string_view strValue);
    uint8_t* Room(size_t nBytes);
    void Lengthen(size_t nBytes);
    void Append(const void* pData, size_t nBytes);
    void Int(uint32_t nValue);
    void OpenList(uint64_t nCount);
    void CloseList();

    std::vector<uint8_t> m_Bytes;  // longer than what is written: the block is its first m_nUsed bytes
    size_t m_nUsed = 0;
    std::vector<COpenList> m_OpenLists;
    size_t m_nTextHeaderBytes = 0;  // held by BeginText for the text being written
};
