#pragma once
// The settings block's format, the one place that knows it: the version, the item record and the
// clipboard record with their shortest forms, the depth limit, and the reserved values of the tail.
// BlockReader.h reads a block as a stream, BlockWriter.h writes one; the module, vantra's readers and
// imports, and the editor's clipboard all go through them.
//
// A block: the version, the identifier, the item list (a count and one record per item, each record
// followed by its own child list), the settings tail (StoreSettingsTail gives its order), and, from
// version 101 on, the breakpoint entries (a count and key/value pairs of strings).

#include "boundary/Archive.h"
#include "platform/CompactString.h"

#include <cstdint>
#include <string>

// The version every block is written with. Blocks of 100 and below carry no breakpoint entries;
// readers look at the version for nothing else.
inline constexpr int32_t g_nSettingsVersion = 101;
inline constexpr bool HasBreakpointEntries(int32_t nVersion)
{
    return nVersion > 100;
}

// Menus nest at most this many levels. Readers refuse deeper records, so that no walk over a tree,
// recursive or not, can be driven into exhausting the stack by a damaged or hostile block, and the
// editor and the imports refuse to make such menus.
inline constexpr int g_nMaxMenuDepth = 1000;

// The two records of an item: the block's has the expanded flag, the clipboard's has none.
enum class ERecordKind { item, clipboard };

// The shortest record: five 8-bit empty strings (one byte each), the flag for an item, and a zero
// child count. A claimed count that the remaining bytes cannot hold is refused before anything is
// allocated for it.
inline constexpr uint64_t MinRecordBytes(ERecordKind eKind)
{
    return 5 * 1 + (eKind == ERecordKind::item ? 4 : 0) + 2;
}
// The shortest breakpoint entry: two empty 8-bit strings.
inline constexpr uint64_t g_nMinBreakpointEntryBytes = 2;

// One record as a plain value, for readers that walk a block rather than build a tree: the five
// texts, the flag (1 in a clipboard record, which has none), the child count, and the level of the
// item (0 for the top).
class CItemRecord {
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

// The values a block keeps for nothing: stored and loaded unchanged, shown nowhere.
class CReservedSettings {
public:
    int32_t m_nReserved1 = 0;
    std::u16string m_strReserved;
    int32_t m_nReserved2 = 0;
    int32_t m_nReserved3 = 0;
    uint32_t m_crReserved = 0;

    friend bool operator==(const CReservedSettings&, const CReservedSettings&) = default;
};

class CBlockHeader {
public:
    int32_t m_nVersion = g_nSettingsVersion;
    int32_t m_nID = 0;
};

// A record's fields, in record order, for any item type with the five texts (and the flag, for an
// item record). The child count and the children follow them.
inline void ReadRecordText(CArchive& ar, std::u16string& strValue)
{
    ar.ReadString(strValue);
}
inline void ReadRecordText(CArchive& ar, CCompactString& strValue)
{
    strValue = ar.ReadCompactString();
}

// A record's text where it lies, for readers that only look at it (the JSON export): its units as
// little-endian bytes, in the block when it is stored short, else in a copy of its own.
class CRecordTextBytes {
public:
    const uint8_t* m_pUnits = nullptr;
    size_t m_nUnits = 0;
    std::u16string m_strCopy;
};
inline void ReadRecordText(CArchive& ar, CRecordTextBytes& text)
{
    text.m_pUnits = ar.ReadShortStringInPlace(text.m_nUnits);
    if (text.m_pUnits)
        return;
    ar.ReadString(text.m_strCopy);
    if constexpr (!VANTRA_LITTLE_ENDIAN) {
        for (char16_t& ch : text.m_strCopy)
            ch = static_cast<char16_t>((ch >> 8) | (ch << 8));
    }
    text.m_pUnits = reinterpret_cast<const uint8_t*>(text.m_strCopy.data());
    text.m_nUnits = text.m_strCopy.size();
}

template <ERecordKind eKind, class TFields> void ReadRecordFields(CArchive& ar, TFields& fields)
{
    ReadRecordText(ar, fields.m_strText);
    ReadRecordText(ar, fields.m_strURL);
    ReadRecordText(ar, fields.m_strTarget);
    ReadRecordText(ar, fields.m_strIcon);
    ReadRecordText(ar, fields.m_strName);
    if constexpr (eKind == ERecordKind::item)
        ar >> fields.m_bExpanded;
}

template <ERecordKind eKind, class TFields> void WriteRecordFields(CArchive& ar, const TFields& fields)
{
    ar.WriteStrings({fields.m_strText, fields.m_strURL, fields.m_strTarget, fields.m_strIcon, fields.m_strName});
    if constexpr (eKind == ERecordKind::item)
        ar << fields.m_bExpanded;
}
