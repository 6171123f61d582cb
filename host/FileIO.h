#pragma once
// Reading the files vantra is given and writing the files it makes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The largest inputs vantra reads: far above any real menu or site, low enough that a wrong file
// (a device, a disk image) is refused before it is read into memory.
inline constexpr uint64_t g_nMaxProjectBytes = uint64_t{256} << 20;
inline constexpr uint64_t g_nMaxBlockBytes = uint64_t{256} << 20;
inline constexpr uint64_t g_nMaxSiteBytes = uint64_t{16} << 20;

// What messages call a file: "standard input" for "-".
std::string ShownPath(const std::string& strPath);

// The whole file, or standard input for "-". strKind names what it should be ("project") in the
// message that refuses a file larger than nLimit bytes; raises CHostError naming the file.
std::vector<uint8_t> ReadWholeFile(const std::string& strPath, uint64_t nLimit, std::string_view strKind);
// The same from an open descriptor, read from where it stands, nAlreadyRead bytes of the file having
// been read before; strPath names it in messages.
std::vector<uint8_t> ReadDescriptor(int fd, const std::string& strPath, uint64_t nLimit, std::string_view strKind,
                                    uint64_t nAlreadyRead = 0);

// Whether both paths name one file (the same device and inode, so also through a symbolic or hard
// link); false when either is "-" or names nothing.
bool IsSameFile(const std::string& strLeft, const std::string& strRight);

// The folder of the running program, without a trailing "/".
std::string ExecutableFolder();

// Saves a file so that it is either the old one or the whole new one, with nothing else left beside
// it: a symbolic link is followed and its target replaced, keeping the target's permission bits (a
// new file follows the umask). Raises CHostError naming the file on failure.
void SaveFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes);

// The same for a file of a published site: a symbolic link of that name is replaced itself, so that
// nothing is written outside the site through it.
void ReplaceFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes);

// A command's output file (-o): "-" is standard output, a device or a pipe is written as it is, any
// other file is saved as SaveFileAtomically does.
void WriteOutputFile(const std::string& strPath, const std::vector<uint8_t>& bytes);

// On SIGINT, SIGTERM and SIGHUP, removes the temporary file being written before the process ends
// (only file systems without unnamed files need one).
void InstallInterruptCleanup();

// The message for a file that could not be written, with the errno value of the failure: it names a
// missing folder rather than the file; written is the file actually written when strPath is a link
// to it, whose folder is then the one named.
std::string CannotWriteMessage(const std::string& strPath, int nError, const std::filesystem::path& written = {});
