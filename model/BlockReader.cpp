#include "model/BlockReader.h"

void BlockReading::ThrowTooDeep(uint64_t nCountOffset)
{
    throw CArchiveException(CArchiveException::badCount, nCountOffset,
                            "menu items nest deeper than " + std::to_string(g_nMaxMenuDepth) + " levels");
}

CBlockHeader CBlockReader::Header()
{
    CBlockHeader header;
    m_Ar >> header.m_nVersion >> header.m_nID;
    return header;
}

// The tail in block order; the colours and the paddings keep an order of their own. A field that
// cannot be read whole leaves its member as it was.
void CBlockReader::Tail(CStyleSettings& style, CReservedSettings& reserved)
{
    style.m_strFontName = m_Ar.ReadString();
    m_Ar >> style.m_nFontSize >> reserved.m_nReserved1;
    m_Ar >> style.m_crText >> style.m_crTextHover >> style.m_crBackground >> style.m_crBackgroundHover;
    m_Ar >> style.m_nFontStyle >> reserved.m_nReserved2;
    m_Ar >> style.m_nPaddingLeft >> style.m_nPaddingTop >> style.m_nPaddingRight >> style.m_nPaddingBottom;
    reserved.m_strReserved = m_Ar.ReadString();
    style.m_strBackText = m_Ar.ReadString();
    m_Ar >> reserved.m_nReserved3 >> reserved.m_crReserved;
}
