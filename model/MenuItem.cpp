#include "MenuItem.h"

#include <algorithm>
#include <string>

namespace {
// The shortest record: five 8-bit empty strings (one byte each), the flag and a zero child count.
constexpr uint64_t kMinRecordBytes = 5 * 1 + 4 + 2;
// Every nested list may claim nearly all the bytes that remain, so reserving the whole claim at each
// level would ask for the block's size a thousand times over; beyond this, lists grow as they load.
constexpr uint64_t kMaxReservedItems = 4096;
}

void CMenuItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, 0);
}

void CMenuItem::SerializeList(CArchive& ar, std::vector<CMenuItem>& items, int nDepth)
{
    if (ar.IsStoring())
        StoreList(ar, items);
    else
        LoadList(ar, items, nDepth);
}

void CMenuItem::Store(CArchive& ar) const
{
    ar.WriteStrings({m_strText, m_strURL, m_strTarget, m_strIcon, m_strName});
    ar << m_bExpanded;
    StoreList(ar, m_Children);
}

void CMenuItem::StoreList(CArchive& ar, const std::vector<CMenuItem>& items)
{
    ar.WriteCount(items.size());
    for (const CMenuItem& item : items)
        item.Store(ar);
}

void CMenuItem::Load(CArchive& ar, int nDepth)
{
    m_strText = ar.ReadCompactString();
    m_strURL = ar.ReadCompactString();
    m_strTarget = ar.ReadCompactString();
    m_strIcon = ar.ReadCompactString();
    m_strName = ar.ReadCompactString();
    ar >> m_bExpanded;
    LoadList(ar, m_Children, nDepth + 1);
}

void CMenuItem::LoadList(CArchive& ar, std::vector<CMenuItem>& items, int nDepth)
{
    const uint64_t nCountOffset = ar.GetPosition();
    const uint64_t nCount = ar.ReadCount(kMinRecordBytes);
    if (nCount > 0 && nDepth >= g_nMaxMenuDepth)
        throw CArchiveException(CArchiveException::badCount, nCountOffset,
                                "menu items nest deeper than " + std::to_string(g_nMaxMenuDepth) + " levels");
    // Existing items are loaded in place and the rest appended one by one, so that memory follows
    // the records actually read rather than the count claimed.
    if (items.size() > nCount)
        items.resize(static_cast<size_t>(nCount));
    items.reserve(static_cast<size_t>(std::min(nCount, kMaxReservedItems)));
    for (size_t i = 0; i < nCount; ++i) {
        if (i == items.size())
            items.emplace_back();
        items[i].Load(ar, nDepth);
    }
}
