/*
 * Turns paths and names into link text or file system paths, and writes or copies files through
 * the platform layer's atomic writes. The name helpers work on UTF-16 text alone. A copy opens its
 * source first, then streams it through CopyInto into the descriptor that the atomic write hands
 * to its callback. Write and copy failures come back as false, while CreateFolder reports none.
 */
#include "output/LocalFiles.h"

#include "platform/AtomicFile.h"
#include "platform/PublishableSource.h"
#include "platform/WideString.h"
#include "platform/WriteAll.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace Output {

namespace {

struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

bool CopyInto(std::FILE* pSource, int fd)
{
    char aBuffer[65536];
    size_t nRead;
    while ((nRead = std::fread(aBuffer, 1, sizeof aBuffer, pSource)) > 0) {
        if (!Platform::WriteAll(fd, aBuffer, nRead))
            return false;
    }
    // fread gives 0 both at the end and on a read error; without this check a source cut short
    // would pass for a complete copy.
    return !std::ferror(pSource);
}

}  // namespace

std::u16string LinkPathPart(std::u16string_view strName)
{
    constexpr std::u16string_view kPlaceholder = u"$ID$";
    std::u16string strOut;
    strOut.reserve(strName.size());
    for (size_t n = 0; n < strName.size(); ++n) {
        switch (strName[n]) {
        case u'%': strOut += u"%25"; break;
        case u'#': strOut += u"%23"; break;
        case u'?': strOut += u"%3F"; break;
        case u'&': strOut += u"%26"; break;
        // "$ID$ID$" becomes "%24ID%24ID$": the last "$" opens nothing and stays.
        case u'$':
            // Every occurrence counts, overlapping ones too ("$ID$ID$"), so that none is left whole.
            if (strName.substr(n).starts_with(kPlaceholder))
                strOut += u"%24";
            else
                strOut += u'$';
            break;
        default: strOut += strName[n]; break;
        }
    }
    return strOut;
}

size_t LastPathSeparator(std::u16string_view strPath)
{
    const size_t nBackslash = strPath.rfind(u'\\');
    const size_t nSlash = strPath.rfind(u'/');
    // npos is the largest size_t, so std::max would pick it over a real position; each missing
    // separator is ruled out first.
    if (nBackslash == std::u16string_view::npos)
        return nSlash;
    if (nSlash == std::u16string_view::npos)
        return nBackslash;
    return std::max(nBackslash, nSlash);
}

std::u16string_view FileNameOf(std::u16string_view strPath)
{
    const size_t nSeparator = LastPathSeparator(strPath);
    return nSeparator == std::u16string_view::npos ? strPath : strPath.substr(nSeparator + 1);
}

bool IsPlainFileName(std::u16string_view strName)
{
    return !strName.empty() && strName != u"." && strName != u".." && strName.find(u'\0') == std::u16string_view::npos;
}

std::filesystem::path ToFileSystemPath(std::u16string_view strPath)
{
    return std::filesystem::path(Utf16ToUtf8(strPath));
}

bool WriteFileReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes)
{
    return Platform::WriteFileAtomically(target, Platform::EPlacement::Replace, bytes) == 0;
}

bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target)
{
    mode_t nMode = 0;
    const int fd = Platform::OpenPublishableSource(source, nMode);
    if (fd < 0)
        return false;
    CFilePtr pSource{::fdopen(fd, "rb")};
    // A failed fdopen leaves the descriptor open and ours to close; after success it belongs to
    // the stream, and CFileCloser's fclose closes both.
    if (!pSource) {
        ::close(fd);
        return false;
    }
    return Platform::WriteFileAtomicallyWithMode(target, nMode,
                                                 [&pSource](int fdOut) { return CopyInto(pSource.get(), fdOut); }) == 0;
}

void CreateFolder(const std::filesystem::path& folder)
{
    // Taking the error_code keeps create_directory from throwing on a system error; the parent
    // folder must already exist.
    std::error_code error;
    std::filesystem::create_directory(folder, error);
}

}  // namespace Output
