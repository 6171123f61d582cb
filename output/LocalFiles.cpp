#include "LocalFiles.h"

#include "WideString.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace Output {

namespace {

struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

// A name no other file beside the target has, created exclusively so that nothing is overwritten.
CFilePtr CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    static std::mt19937_64 s_random{std::random_device{}()};
    for (int nAttempt = 0; nAttempt < 16; ++nAttempt) {
        char aName[40];
        std::snprintf(aName, sizeof aName, ".vantra-%016llx.tmp", static_cast<unsigned long long>(s_random()));
        temporary = target.parent_path() / aName;
        if (CFilePtr pFile{std::fopen(temporary.c_str(), "wbx")})
            return pFile;
        if (errno != EEXIST)
            break;
    }
    return nullptr;
}

bool ReplaceFileWith(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write)
{
    std::filesystem::path temporary;
    CFilePtr pFile = CreateTemporaryBeside(target, temporary);
    if (!pFile)
        return false;
    bool bWritten = write(pFile.get()) && std::fflush(pFile.get()) == 0 && !std::ferror(pFile.get());
    bWritten = std::fclose(pFile.release()) == 0 && bWritten;
    std::error_code error;
    if (bWritten)
        std::filesystem::rename(temporary, target, error);
    if (!bWritten || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

size_t LastPathSeparator(std::u16string_view strPath)
{
    const size_t nBackslash = strPath.rfind(u'\\');
    const size_t nSlash = strPath.rfind(u'/');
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
    return ReplaceFileWith(target, [bytes](std::FILE* pFile) {
        return std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    });
}

bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        return false;
    CFilePtr pSource{std::fopen(source.c_str(), "rb")};
    if (!pSource)
        return false;
    return ReplaceFileWith(target, [&pSource](std::FILE* pFile) {
        char aBuffer[65536];
        size_t nRead;
        while ((nRead = std::fread(aBuffer, 1, sizeof aBuffer, pSource.get())) > 0) {
            if (std::fwrite(aBuffer, 1, nRead, pFile) != nRead)
                return false;
        }
        return !std::ferror(pSource.get());
    });
}

void CreateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directory(folder, error);
}

}  // namespace Output
