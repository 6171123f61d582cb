#pragma once
// Local files on this platform: how a "file://" link names a file, and writing files so that a
// failure never leaves a half-written one behind.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Output {

inline constexpr std::u16string_view g_strFileScheme = u"file://";
// Folders this module creates and joins are separated by this character.
inline constexpr char16_t g_chFolderSeparator = u'/';

// A link to a local file begins with "file://"; one that merely holds it somewhere (a query of a web
// address, say) is an ordinary link and names no file of the designer's.
inline bool IsLocalFileLink(std::u16string_view strURL)
{
    // Compared as bytes, which compilers turn into two loads for every link of a large menu.
    return strURL.size() >= g_strFileScheme.size() &&
           std::memcmp(strURL.data(), g_strFileScheme.data(), g_strFileScheme.size() * sizeof(char16_t)) == 0;
}

// A sub-folder or file name as a relative link writes it, so that the browser asks for exactly the
// file that publishing writes: "%", "#", "?" and "&" percent-encoded, and so is the "$" that opens
// an "$ID$", which the host would otherwise replace by the object's name. "/" stays a separator.
std::u16string LinkPathPart(std::u16string_view strName);

// A path's file name and folder part at its last "\" or "/", whichever comes later, so that both
// Windows paths and POSIX paths split where their user expects. npos when the path has neither.
size_t LastPathSeparator(std::u16string_view strPath);

// The part of a path after its last separator, or the whole path when it has none.
std::u16string_view FileNameOf(std::u16string_view strPath);

// A file name that, joined to a folder, names a file inside that folder: not empty, not "." or "..",
// and without the NUL that would end the name early for the system.
bool IsPlainFileName(std::u16string_view strName);

std::filesystem::path ToFileSystemPath(std::u16string_view strPath);

// Writes the bytes to a temporary file beside the target and renames it over the target, which is
// then either as before or the complete new file. False on any failure.
bool WriteFileReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Copies a regular file the same way, with the source's permission bits; a missing or unreadable
// source, anything but a regular file (a folder, a pipe) and the system's own files (Platform::
// OpenPublishableSource) are refused without touching the target. Copying a file onto itself keeps it.
bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

// Creates one folder; an existing one, or one that cannot be made, is passed over.
void CreateFolder(const std::filesystem::path& folder);

}  // namespace Output
