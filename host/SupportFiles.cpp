/*
 * Reads the support files from the support folder and decides which names count as known. The icon
 * rules come from a style sheet in the same folder, which is not itself a known support file and
 * is used as text.
 */
#include "host/SupportFiles.h"

#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/InstallLayout.h"
#include "platform/WideString.h"

#include <unistd.h>

namespace {

constexpr const char* kIconRulesFile = "font-awesome.css";
// The support files are vantra's own and small; the limit only guards against a wrong build.
constexpr uint64_t g_nMaxSupportBytes = uint64_t{64} << 20;

std::vector<uint8_t> ReadFromSupportFolder(const std::string& strName)
{
    const std::string strPath = SupportFolder() + "/" + strName;
    // Tested before reading so that a missing file gives a message saying how to set it up.
    if (::access(strPath.c_str(), R_OK) != 0)
        throw CHostError(strPath + ": vantra's support file is missing; run scripts/setup.sh, then build again");
    return ReadWholeFile(strPath, g_nMaxSupportBytes, "support file");
}

}  // namespace

bool IsKnownSupportFile(std::u16string_view strName)
{
    return strName == g_strJQueryFile || strName == g_strIconFontFile;
}

std::vector<uint8_t> ReadSupportFile(std::u16string_view strName)
{
    return ReadFromSupportFolder(Utf16ToUtf8(strName));
}

std::string IconClassRules()
{
    const std::vector<uint8_t> bytes = ReadFromSupportFolder(kIconRulesFile);
    std::string strRules(bytes.begin(), bytes.end());
    // A font face rule holds no nested braces, so the first closing brace after "@font-face" ends
    // it. Only the first such rule is cut, brace included; without one the text stays whole.
    const size_t nFace = strRules.find("@font-face");
    const size_t nEnd = nFace == std::string::npos ? std::string::npos : strRules.find('}', nFace);
    if (nEnd != std::string::npos)
        strRules.erase(nFace, nEnd + 1 - nFace);
    return strRules;
}
