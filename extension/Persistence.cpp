// The object's settings: their defaults with the sample menu, the font size kept per breakpoint,
// and the settings block that stores and loads them.
#include "extension/CorvaneExtension.h"

#include "model/BlockReader.h"
#include "model/BlockWriter.h"
#include "platform/WideString.h"

#include <initializer_list>

namespace {

CMenuItem MakeSampleItem(const char16_t* pszCaption, std::initializer_list<CMenuItem> children = {})
{
    CMenuItem item;
    item.m_strText = pszCaption;
    item.m_Children = children;
    return item;
}

CMenuItem MakeSampleBranch(const char16_t* pszCaption)
{
    return MakeSampleItem(pszCaption, {MakeSampleItem(u"Sub Menu 1"), MakeSampleItem(u"Sub Menu 2"),
                                       MakeSampleItem(u"Sub Menu 3")});
}

}  // namespace

void CCorvaneExtension::SetDefaults()
{
    m_nID = 0;
    m_Style = CStyleSettings::ForNewObject();
    m_Reserved.m_nReserved1 = 0;
    m_Reserved.m_strReserved = u"Menu";
    m_Reserved.m_nReserved2 = 2;
    m_Reserved.m_nReserved3 = 0;
    m_Reserved.m_crReserved = 0x424242;

    m_MenuItems.push_back(MakeSampleItem(u"Home"));
    m_MenuItems.push_back(MakeSampleItem(u"Blog", {MakeSampleBranch(u"Design"), MakeSampleBranch(u"HTML"),
                                                   MakeSampleBranch(u"CSS"), MakeSampleBranch(u"JavaScript")}));
    m_MenuItems.push_back(MakeSampleItem(u"Work", {MakeSampleBranch(u"Web Design"), MakeSampleBranch(u"Typography"),
                                                   MakeSampleBranch(u"Applications")}));
    m_MenuItems.push_back(MakeSampleItem(u"About"));
    m_ItemIndex.Invalidate();

    StoreBreakpointData();
}

void CCorvaneExtension::StoreBreakpointData()
{
    m_BreakpointData[FormatDecimal(m_nBreakpoint)] = FormatDecimal(m_Style.m_nFontSize);
}

void CCorvaneExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A block comes out about as large as it was loaded; room for that is made first, so that a
        // new buffer does not grow and move while the block is written into it
        // (vantra_bench_model, store_new_over_memcpy_new: at most 1.5), and a reused one that holds
        // it keeps its memory.
        ar.ReserveAhead(m_nLoadedBlockBytes, m_nLoadedBlockBytes / 8);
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
