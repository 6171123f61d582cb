#include "SettingsBlock.h"

#include "Archive.h"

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
    if (settings.m_nVersion > 100) {
        const uint64_t nEntries = ar.ReadCount(2);
        for (uint64_t i = 0; i < nEntries; ++i) {
            std::u16string strKey = ar.ReadString();
            settings.m_Breakpoints.emplace_back(std::move(strKey), ar.ReadString());
        }
    }
    return settings;
}
