// A published page's links as vantra reads them to decide what it writes, and outside text on its
// way to the terminal: every path stays inside the publish folder, and no control character is shown
// raw.
#include "fuzz/FuzzChecks.h"
#include "host/PageLinks.h"
#include "host/ShownText.h"
#include "platform/WideString.h"

#include <string_view>

namespace {

bool HasRawControl(std::string_view strText)
{
    for (size_t n = 0; n < strText.size(); ++n) {
        const auto uch = static_cast<unsigned char>(strText[n]);
        if (uch < 0x20 || uch == 0x7F)
            return true;
        // C1 controls are U+0080 to U+009F, in UTF-8 the byte C2 and a byte from 80 to 9F.
        if (uch == 0xC2 && n + 1 < strText.size() && static_cast<unsigned char>(strText[n + 1]) <= 0x9F)
            return true;
    }
    return false;
}

void CheckInsideFolder(std::u16string_view strLink)
{
    const std::optional<std::filesystem::path> path = LinkedPath(strLink);
    if (!path)
        return;
    Require(path->is_relative() && !path->empty(), "a linked path is relative and names something");
    for (const std::filesystem::path& step : *path)
        Require(step != ".." && step != "." && !step.empty(), "a linked path takes no step out or in place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::u16string strPage = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    const CPageLinks links = ReadPageLinks(strPage);
    for (const std::u16string& strLink : links.m_Resources)
        CheckInsideFolder(strLink);
    for (const std::u16string& strLink : links.m_Anchors)
        CheckInsideFolder(strLink);
    CheckInsideFolder(strPage);

    Require(!HasRawControl(QuotedText(strPage)), "quoted text shows no control character raw");
    const std::string strLine = OneLineText(strPage);
    Require(!HasRawControl(strLine), "a link line holds no control character raw");
    Require(!HasRawControl(ShownText(Utf16ToUtf8(strPage))), "shown text holds no control character raw");
    return 0;
}
