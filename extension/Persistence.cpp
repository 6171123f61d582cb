#include "CorvaneExtension.h"

#include "BlockReader.h"
#include "BlockWriter.h"

void CCorvaneExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A block comes out about as large as it was loaded; room for that is made first, so that a
        // new buffer does not grow and move while the block is written into it
        // (vantra_bench_model, store_new_over_memcpy_new: at most 1.5).
        ar.ReserveAhead(m_nLoadedBlockBytes + m_nLoadedBlockBytes / 8);
        CBlockWriter writer(ar);
        writer.Header(m_nID);
        writer.ItemTree(m_MenuItems);
        writer.Tail(m_Style, m_Reserved);
        writer.BreakpointEntries(m_BreakpointData);
        return;
    }
    m_MenuItems.clear();
    m_ItemIndex.Invalidate();
    const uint64_t nStart = ar.GetPosition();
    CBlockReader reader(ar);
    const CBlockHeader header = reader.Header();
    m_nID = header.m_nID;
    reader.ItemTree(m_MenuItems);
    reader.Tail(m_Style, m_Reserved);
    // Entries already held stay unless the block gives their keys; an older block gives none.
    reader.BreakpointEntries(header, [this](std::u16string strKey, std::u16string strValue) {
        m_BreakpointData[std::move(strKey)] = std::move(strValue);
    });
    m_nLoadedBlockBytes = ar.GetPosition() - nStart;
}
