#include "output/MarkupSinks.h"

namespace Output {

void AppendMeasured(std::u16string& strOut, const CMarkupFill& fill)
{
    const size_t nLength = fill.Fill(CLengthSink()).m_nLength;
    const size_t nStart = strOut.size();
    bool bFilled = false;
    // The string's new characters are left as they are until the writing pass covers them.
    strOut.resize_and_overwrite(nStart + nLength, [&](char16_t* pData, size_t nSize) {
        bFilled = fill.Fill(CBufferSink(pData + nStart, pData + nSize)).Ends(pData + nSize);
        return bFilled ? nSize : nStart;
    });
    if (!bFilled)
        fill.Fill(CStringSink(strOut));
}

}  // namespace Output
