/*
 * Writes a block's fixed parts, the header and the tail, through the archive, and decides at run
 * time which build of the record writer runs.
 */
#include "model/BlockWriter.h"

#include <cstdlib>

bool UseWideBlockCopies()
{
#if VANTRA_WIDE_BLOCK_COPIES
    // Asked once per process, so setting the variable later has no effect; even an empty value
    // turns wide copies off.
    static const bool bWide = __builtin_cpu_supports("avx2") && !std::getenv("VANTRA_BASELINE_BLOCK_COPIES");
    return bWide;
#else
    return false;
#endif
}

void CBlockWriter::Header(int32_t nID)
{
    m_Ar << g_nSettingsVersion << nID;
}

// The order that CBlockReader::Tail reads.
void CBlockWriter::Tail(const CStyleSettings& style, const CReservedSettings& reserved)
{
    m_Ar.WriteString(style.m_strFontName);
    m_Ar << style.m_nFontSize << reserved.m_nReserved1;
    // Each hover colour follows its plain one, unlike the declaration order in CStyleSettings.
    m_Ar << style.m_crText << style.m_crTextHover << style.m_crBackground << style.m_crBackgroundHover;
    m_Ar << style.m_nFontStyle << reserved.m_nReserved2;
    m_Ar << style.m_nPaddingLeft << style.m_nPaddingTop << style.m_nPaddingRight << style.m_nPaddingBottom;
    m_Ar.WriteString(reserved.m_strReserved);
    m_Ar.WriteString(style.m_strBackText);
    m_Ar << reserved.m_nReserved3 << reserved.m_crReserved;
}
