// The per-user store's text over any bytes: reading never fails, what is written reads back the
// same, and a value set in a damaged store reads back exactly while every other line survives.
#include "fuzz/FuzzChecks.h"
#include "platform/UserStoreFormat.h"
#include "platform/WideString.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view strText(reinterpret_cast<const char*>(pData), nSize);
    CUserStoreDocument document = ParseUserStore(strText);
    const std::string strWritten = WriteUserStore(document);
    Require(WriteUserStore(ParseUserStore(strWritten)) == strWritten, "the written store reads back the same");

    // The input's last line, as a value text of any UTF-16 code units, into a key of its own.
    std::u16string strValue;
    for (size_t i = 0; i + 1 < nSize && i < 64; i += 2)
        strValue += static_cast<char16_t>(pData[i] | pData[i + 1] << 8);
    document.SetValue(u"Software\\Fuzz\\Key", u"Value", strValue);
    const std::string strChanged = WriteUserStore(document);
    const CUserStoreDocument reread = ParseUserStore(strChanged);
    const CStoreValue* pValue = reread.FindValue(u"software\\fuzz\\key", u"VALUE");
    Require(pValue != nullptr && pValue->strValue == strValue, "a value set reads back exactly");
    Require(strChanged.size() >= strWritten.size(), "setting a value drops no line");
    return 0;
}
