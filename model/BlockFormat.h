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
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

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

template <class TText>
void ReadRecordTexts(CArchive& ar, TText& text, TText& url, TText& target, TText& icon, TText& name)
{
    for (TText* pText : {&text, &url, &target, &icon, &name})
        ReadRecordText(ar, *pText);
}
inline void ReadRecordTexts(CArchive& ar, CCompactString& strText, CCompactString& strURL, CCompactString& strTarget,
                            CCompactString& strIcon, CCompactString& strName)
{
    CCompactString* const apTexts[] = {&strText, &strURL, &strTarget, &strIcon, &strName};
    ar.ReadCompactStrings(apTexts, std::size(apTexts));
}

template <ERecordKind eKind, class TFields> void ReadRecordFields(CArchive& ar, TFields& fields)
{
    ReadRecordTexts(ar, fields.m_strText, fields.m_strURL, fields.m_strTarget, fields.m_strIcon, fields.m_strName);
    if constexpr (eKind == ERecordKind::item)
        ar >> fields.m_bExpanded;
}

// A record's text as a writer takes it: loaded texts may be copied in whole blocks.
class CRecordText {
public:
    explicit CRecordText(const CCompactString& strValue) : m_strView(strValue.ViewForBlockCopy(m_bBlocks)) {}
    explicit CRecordText(const std::u16string& strValue) : m_bBlocks(false), m_strView(strValue) {}

    [[gnu::always_inline]] uint8_t* PutShort(uint8_t* pOut) const
    {
        return m_bBlocks ? CArchive::PutShortStringInBlocks(pOut, m_strView)
                         : CArchive::PutShortString(pOut, m_strView);
    }

    bool m_bBlocks;  // set by the view's maker, so declared first
    std::u16string_view m_strView;
};

template <ERecordKind eKind, bool bChildCount, class TFields>
[[gnu::noinline]] void WriteRecordFieldByField(CArchive& ar, const TFields& fields, uint64_t nChildren)
{
    for (std::u16string_view strText : {std::u16string_view(fields.m_strText), std::u16string_view(fields.m_strURL),
                                        std::u16string_view(fields.m_strTarget), std::u16string_view(fields.m_strIcon),
                                        std::u16string_view(fields.m_strName)})
        ar.WriteString(strText);
    if constexpr (eKind == ERecordKind::item)
        ar << fields.m_bExpanded;
    if constexpr (bChildCount)
        ar.WriteCount(nChildren);
}

// Fast path for bench/ModelBench.cpp store_reused_over_memcpy (at most 2): the record's fields, and
// the child count that follows them when bChildCount, go into one span of the archive, the room for
// them asked for once; a record with a text too long for the short form goes field by field.
template <ERecordKind eKind, bool bChildCount, class TFields>
[[gnu::always_inline]] inline void WriteRecord(CArchive& ar, const TFields& fields, uint64_t nChildren)
{
    static_assert(CArchive::kStringCopyBlock <= CCompactString::kReadPastEnd);
    const CRecordText text(fields.m_strText);
    const CRecordText url(fields.m_strURL);
    const CRecordText target(fields.m_strTarget);
    const CRecordText icon(fields.m_strIcon);
    const CRecordText name(fields.m_strName);
    // Each length is below the bitwise or of all of them.
    const size_t nLengths = text.m_strView.size() + url.m_strView.size() + target.m_strView.size() +
                            icon.m_strView.size() + name.m_strView.size();
    const size_t nAnyLength = text.m_strView.size() | url.m_strView.size() | target.m_strView.size() |
                              icon.m_strView.size() | name.m_strView.size();
    if (!CArchive::IsShortLength(nAnyLength)) [[unlikely]] {
        WriteRecordFieldByField<eKind, bChildCount>(ar, fields, nChildren);
        return;
    }
    constexpr size_t nFixedBytes = 5 * CArchive::ShortStringBytes({}) + sizeof(int32_t) + CArchive::kMaxCountBytes;
    uint8_t* pOut = ar.BeginSpan(nFixedBytes + nLengths * sizeof(char16_t) + CArchive::kStringCopyBlock);
    if (!pOut) [[unlikely]] {
        WriteRecordFieldByField<eKind, bChildCount>(ar, fields, nChildren);
        return;
    }
    pOut = name.PutShort(icon.PutShort(target.PutShort(url.PutShort(text.PutShort(pOut)))));
    if constexpr (eKind == ERecordKind::item)
        pOut = CArchive::PutInt32(pOut, fields.m_bExpanded);
    if constexpr (bChildCount)
        pOut = CArchive::PutCount(pOut, nChildren);
    ar.EndSpan(pOut);
}

// The longest record whose texts all take the short form (of at most 254 characters), with the slack
// of the block copies.
inline constexpr size_t g_nMaxShortRecordBytes = 5 * (CArchive::ShortStringBytes({}) + 254 * sizeof(char16_t)) +
                                                 sizeof(int32_t) + CArchive::kMaxCountBytes +
                                                 CArchive::kStringCopyBlock;

// A short text into a span with room for it; false, with any bytes written, for a long one.
template <bool bWideMoves>
[[gnu::always_inline]] inline bool PutShortText(uint8_t*& pOut, const CCompactString& strValue)
{
    bool bBlocks = false;
    const std::u16string_view strView = strValue.ViewForBlockCopy(bBlocks);
    if (!CArchive::IsShortString(strView)) [[unlikely]]
        return false;
    pOut =
        bBlocks ? CArchive::PutShortStringInBlocks<bWideMoves>(pOut, strView) : CArchive::PutShortString(pOut, strView);
    return true;
}

// A record into a span with room for g_nMaxShortRecordBytes, text after text, so that no text is held
// while another is written; null, with any bytes written, for a record with a long text. bWideMoves
// as for CArchive::PutShortStringInBlocks.
template <ERecordKind eKind, bool bWideMoves, class TFields>
[[gnu::always_inline]] inline uint8_t* PutShortRecord(uint8_t* pOut, const TFields& fields, uint64_t nChildren)
{
    if (!PutShortText<bWideMoves>(pOut, fields.m_strText) || !PutShortText<bWideMoves>(pOut, fields.m_strURL))
        [[unlikely]]
        return nullptr;
    // Most items have neither target, icon nor name: one test for the three.
    if (CCompactString::AllEmpty(fields.m_strTarget, fields.m_strIcon, fields.m_strName)) [[likely]]
        pOut = CArchive::PutEmptyShortStrings<3>(pOut);
    else if (!PutShortText<bWideMoves>(pOut, fields.m_strTarget) || !PutShortText<bWideMoves>(pOut, fields.m_strIcon) ||
             !PutShortText<bWideMoves>(pOut, fields.m_strName)) [[unlikely]]
        return nullptr;
    if constexpr (eKind == ERecordKind::item)
        pOut = CArchive::PutInt32(pOut, fields.m_bExpanded);
    return CArchive::PutCount(pOut, nChildren);
}

template <ERecordKind eKind, class TFields> void WriteRecordFields(CArchive& ar, const TFields& fields)
{
    WriteRecord<eKind, false>(ar, fields, 0);
}
