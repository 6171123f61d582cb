#include "SettingsBlock.h"

#include "Archive.h"

#include <algorithm>

namespace {

constexpr uint64_t kMinRecordBytes = 11;

// Items nested as deep as the block says, walked with an explicit stack of remaining sibling counts.
void ReadItems(CArchive& ar, std::vector<CBlockItem>& items)
{
    std::vector<uint64_t> remaining{ar.ReadCount(kMinRecordBytes)};
    while (!remaining.empty()) {
        if (remaining.back() == 0) {
            remaining.pop_back();
            continue;
        }
        --remaining.back();
        CBlockItem& item = items.emplace_back();
        item.m_nDepth = static_cast<int>(remaining.size()) - 1;
        item.m_strText = ar.ReadString();
        item.m_strURL = ar.ReadString();
        item.m_strTarget = ar.ReadString();
        item.m_strIcon = ar.ReadString();
        item.m_strName = ar.ReadString();
        ar >> item.m_bExpanded;
        remaining.push_back(ar.ReadCount(kMinRecordBytes));
    }
}

}  // namespace

CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block)
{
    CArchive ar(block);
    CBlockSettings settings;
    int32_t nUnused = 0;
    uint32_t crUnused = 0;
    ar >> settings.m_nVersion >> settings.m_nID;
    ReadItems(ar, settings.m_Items);
    settings.m_strFontName = ar.ReadString();
    ar >> settings.m_nFontSize >> nUnused;
    ar >> settings.m_crText >> settings.m_crTextHover >> settings.m_crBackground >> settings.m_crBackgroundHover;
    ar >> settings.m_nFontStyle >> nUnused;
    ar >> settings.m_nPaddingLeft >> settings.m_nPaddingTop >> settings.m_nPaddingRight >> settings.m_nPaddingBottom;
    ar.ReadString();
    settings.m_strBackText = ar.ReadString();
    ar >> nUnused >> crUnused;
    settings.m_nBreakpointsOffset = static_cast<size_t>(ar.GetPosition());
    if (settings.m_nVersion > 100) {
        const uint64_t nEntries = ar.ReadCount(2);
        for (uint64_t i = 0; i < nEntries; ++i) {
            std::u16string strKey = ar.ReadString();
            settings.m_Breakpoints.emplace_back(std::move(strKey), ar.ReadString());
        }
    }
    return settings;
}

std::vector<uint8_t> WithBreakpointEntry(std::span<const uint8_t> block, std::u16string_view strKey,
                                         std::u16string_view strValue)
{
    CBlockSettings settings = ReadSettingsBlock(block);
    auto& entries = settings.m_Breakpoints;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == strKey; });
    if (it != entries.end())
        it->second = strValue;
    else
        entries.emplace_back(strKey, strValue);
    std::vector<uint8_t> bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(settings.m_nBreakpointsOffset));
    CArchive ar(bytes);
    ar.WriteCount(entries.size());
    for (const auto& [strEntryKey, strEntryValue] : entries) {
        ar.WriteString(strEntryKey);
        ar.WriteString(strEntryValue);
    }
    ar.Flush();
    return bytes;
}
