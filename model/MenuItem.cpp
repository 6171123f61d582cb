/*
 * Sends items to the block writer or the block reader, as the archive's direction says.
 */
#include "model/MenuItem.h"

#include "model/BlockReader.h"
#include "model/BlockWriter.h"

void CMenuItem::Serialize(CArchive& ar)
{
    // Both branches take the item's own fields first, then its child list; changing the order in
    // one alone would misread stored blocks.
    if (ar.IsStoring()) {
        WriteRecordFields<ERecordKind::item>(ar, *this);
        WriteItemTree<ERecordKind::item>(ar, m_Children);
    } else {
        ReadRecordFields<ERecordKind::item>(ar, *this);
        ReadItemTree<ERecordKind::item>(ar, m_Children, 1);
    }
}

void CMenuItem::SerializeList(CArchive& ar, std::vector<CMenuItem>& items)
{
    if (ar.IsStoring())
        WriteItemTree<ERecordKind::item>(ar, items);
    else
        ReadItemTree<ERecordKind::item>(ar, items);
}
