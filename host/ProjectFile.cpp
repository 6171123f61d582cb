/*
 * Turns a project into the bytes of its file and back. Writing encodes each section into its own
 * buffer first, because the section's length goes in front of it. Reading from a path or a
 * descriptor ends in ParseProjectFile, which walks the sections and hands payloads on with their
 * file offset, so that messages about damage can name a byte of the file. An encoder and its
 * reader must take the fields in the same order. A project is returned only once the whole input
 * was accepted.
 */
#include "host/ProjectFile.h"

#include "boundary/Archive.h"
#include "host/FileIO.h"
#include "host/HostError.h"
#include "platform/ByteOrder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <unistd.h>

namespace {

constexpr char kMagic[8] = {'V', 'A', 'N', 'T', 'R', 'A', 'P', 'J'};
constexpr uint32_t kFormatVersion = 1;
// 12 bytes, the marker and the 32-bit version, so the first section header starts at byte 12.
constexpr size_t kPreambleBytes = sizeof kMagic + 4;

void WriteSection(CArchive& ar, const char (&aTag)[5], const std::vector<uint8_t>& payload)
{
    ar.Write(aTag, 4);
    const uint64_t nLength = payload.size();
    // The low half goes first, so that the two 32-bit values together form the one little-endian
    // 64-bit length the parser reads: 20 is stored as 20 and then 0.
    ar << static_cast<uint32_t>(nLength) << static_cast<uint32_t>(nLength >> 32);
    ar.Write(payload.data(), payload.size());
}

// Five 32-bit values, 20 bytes in all; ReadHostSection refuses a payload that is longer or
// shorter.
std::vector<uint8_t> EncodeHostSection(const CProject& project)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar << project.m_nObjectID << project.m_rcObject.left << project.m_rcObject.top << project.m_rcObject.right
       << project.m_rcObject.bottom;
    ar.Flush();
    return bytes;
}

std::vector<uint8_t> EncodeFoldersSection(const CProject& project)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.WriteCount(project.m_PublishFolders.size());
    for (const std::u16string& strEntry : project.m_PublishFolders)
        ar.WriteString(strEntry);
    ar.Flush();
    return bytes;
}

std::vector<uint8_t> EncodeBreakpointsSection(const CProject& project)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.WriteCount(project.m_BreakpointWidths.size());
    for (const int32_t nWidth : project.m_BreakpointWidths)
        ar << nWidth;
    ar.Flush();
    return bytes;
}

std::vector<uint8_t> EncodeLanguageSection(const CProject& project)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.WriteString(project.m_strLanguage);
    ar.Flush();
    return bytes;
}

[[noreturn]] void ThrowDamaged(const std::string& strPath, uint64_t nOffset, const std::string& strWhat)
{
    throw CHostError(strPath + ": damaged project file at byte " + std::to_string(nOffset) + ": " + strWhat);
}

void ReadHostSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset, CProject& project)
{
    CArchive ar(payload);
    try {
        ar >> project.m_nObjectID >> project.m_rcObject.left >> project.m_rcObject.top >> project.m_rcObject.right >>
            project.m_rcObject.bottom;
    } catch (const CArchiveException& e) {
        // The archive counts from the payload's start, so the payload's place in the file is
        // added: offset 8 in a payload at byte 24 is reported as byte 32.
        ThrowDamaged(strPath, nOffset + e.m_nOffset, "the host section ends early");
    }
    if (ar.GetRemaining() != 0)
        ThrowDamaged(strPath, nOffset + ar.GetPosition(), "the host section is longer than its fields");
}

// Reads one list section whole; a damaged one names its own kind.
template <typename TReadEntries>
void ReadListSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset,
                     const std::string& strKind, TReadEntries readEntries)
{
    CArchive ar(payload);
    try {
        readEntries(ar);
    } catch (const CArchiveException& e) {
        ThrowDamaged(strPath, nOffset + e.m_nOffset, "the " + strKind + " section ends early");
    }
    if (ar.GetRemaining() != 0)
        ThrowDamaged(strPath, nOffset + ar.GetPosition(), "the " + strKind + " section is longer than its entries");
}

void ReadFoldersSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset,
                        CProject& project)
{
    ReadListSection(strPath, payload, nOffset, "publish-folder", [&](CArchive& ar) {
        constexpr uint64_t kMinStringBytes = 1;
        const uint64_t nCount = ar.ReadCount(kMinStringBytes);
        project.m_PublishFolders.clear();
        for (uint64_t n = 0; n < nCount; ++n)
            project.m_PublishFolders.push_back(ar.ReadString());
    });
}

void ReadBreakpointsSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset,
                            CProject& project)
{
    ReadListSection(strPath, payload, nOffset, "breakpoint", [&](CArchive& ar) {
        const uint64_t nCount = ar.ReadCount(sizeof(int32_t));
        // Clears the default widths 768 and 480, which the stored ones would otherwise follow; a
        // stored count of 0 thus leaves no breakpoints at all.
        project.m_BreakpointWidths.clear();
        for (uint64_t n = 0; n < nCount; ++n) {
            // Taken before the read, so that the message points at the width's first byte and not
            // past it.
            const uint64_t nAt = nOffset + ar.GetPosition();
            int32_t nWidth = 0;
            ar >> nWidth;
            if (nWidth <= 0)
                ThrowDamaged(strPath, nAt, "a breakpoint width of " + std::to_string(nWidth) + " pixels");
            project.m_BreakpointWidths.push_back(nWidth);
        }
    });
}

// The tag goes into every published page as it stands, so a file may hold nothing else there.
void ReadLanguageSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset,
                         CProject& project)
{
    ReadListSection(strPath, payload, nOffset, "language",
                    [&](CArchive& ar) { project.m_strLanguage = ar.ReadString(); });
    if (!IsLanguageTag(project.m_strLanguage))
        ThrowDamaged(strPath, nOffset, "the page language is not a language tag");
}

void ReadSiteSection(const std::string& strPath, std::span<const uint8_t> payload, uint64_t nOffset, CProject& project)
{
    ReadListSection(strPath, payload, nOffset, "site",
                    [&](CArchive& ar) { DecodeSiteSection(ar, project.m_SitePages); });
    // Decoding takes levels and flags as they come; the rules between entries, such as one current
    // page at most, are checked here, and an empty answer means that they hold.
    if (const std::string strWhy = CheckSitePages(project.m_SitePages); !strWhy.empty())
        ThrowDamaged(strPath, nOffset, strWhy);
}

void CheckPreamble(std::span<const uint8_t> bytes, const std::string& strPath)
{
    // The length is tested first, which keeps the comparison and the version read below within the
    // bytes. An empty or cut-off file is thus refused as no project.
    if (bytes.size() < kPreambleBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        ThrowDamaged(strPath, 0, "not a vantra project");
    const uint32_t nVersion = ReadLittleEndian<uint32_t>(bytes.data() + sizeof kMagic);
    if (nVersion != kFormatVersion)
        ThrowDamaged(strPath, sizeof kMagic, "unknown format version " + std::to_string(nVersion));
}

}  // namespace

std::vector<uint8_t> EncodeProjectFile(const CProject& project)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.Write(kMagic, sizeof kMagic);
    ar << kFormatVersion;
    // The parser takes sections in any order, but each tag once at most. All six are written each
    // time, even when their lists are empty.
    WriteSection(ar, "HOST", EncodeHostSection(project));
    WriteSection(ar, "SITE", EncodeSiteSection(project.m_SitePages));
    WriteSection(ar, "MENU", project.m_SettingsBlock);
    WriteSection(ar, "FOLD", EncodeFoldersSection(project));
    WriteSection(ar, "BRKP", EncodeBreakpointsSection(project));
    WriteSection(ar, "LANG", EncodeLanguageSection(project));
    ar.Flush();
    return bytes;
}

CProject ReadProjectFile(const std::string& strPath)
{
    // Standard input is left open here, unlike a file opened below.
    if (strPath == "-")
        return ReadProjectFrom(STDIN_FILENO, strPath);
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CHostError(strPath + ": cannot open: " + std::strerror(errno));
    try {
        CProject project = ReadProjectFrom(fd, strPath);
        ::close(fd);
        return project;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

CProject ReadProjectFrom(int fd, const std::string& strPath)
{
    // The preamble first, so that a wrong file (a device, a disk image) is refused without reading on.
    std::vector<uint8_t> bytes(kPreambleBytes);
    size_t nHave = 0;
    // One read may give fewer bytes than asked, as from a pipe, so it repeats until all 12 are
    // there or the input ends. A read interrupted by a signal is simply tried again.
    while (nHave < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + nHave, bytes.size() - nHave);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CHostError(ShownPath(strPath) + ": cannot read: " + std::strerror(errno));
        if (n == 0)
            break;
        nHave += static_cast<size_t>(n);
    }
    // Drops the bytes that were never filled, so that a short file fails the length test.
    bytes.resize(nHave);
    CheckPreamble(bytes, ShownPath(strPath));
    const std::vector<uint8_t> rest = ReadDescriptor(fd, strPath, g_nMaxProjectBytes, "project", bytes.size());
    // The preamble has left the descriptor and could not be read again from a pipe, so the rest is
    // joined to it; offsets then count from where reading began.
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return ParseProjectFile(bytes, ShownPath(strPath));
}

CProject ParseProjectFile(std::span<const uint8_t> bytes, const std::string& strPath)
{
    constexpr size_t kSectionHeaderBytes = 4 + 8;
    // Checked here too, since bytes already in memory come in without passing ReadProjectFrom.
    CheckPreamble(bytes, strPath);

    CProject project;
    // A new CProject holds one page, the index, which a file without "SITE" must not keep. The
    // other defaults stay unless their section replaces them.
    project.m_SitePages.clear();
    bool bHaveHost = false;
    bool bHaveSite = false;
    bool bHaveMenu = false;
    bool bHaveFolders = false;
    bool bHaveBreakpoints = false;
    bool bHaveLanguage = false;
    for (size_t nPos = kPreambleBytes; nPos < bytes.size();) {
        if (bytes.size() - nPos < kSectionHeaderBytes)
            ThrowDamaged(strPath, nPos, "the file ends inside a section header");
        const std::string strTag(reinterpret_cast<const char*>(bytes.data() + nPos), 4);
        const uint64_t nLength = ReadLittleEndian<uint64_t>(bytes.data() + nPos + 4);
        const size_t nPayload = nPos + kSectionHeaderBytes;
        // Compared with what is left rather than added to the position, where a huge length could
        // wrap around and pass.
        if (nLength > bytes.size() - nPayload)
            ThrowDamaged(strPath, nPos, "the section \"" + strTag + "\" claims more bytes than the file holds");
        std::span<const uint8_t> payload(bytes.data() + nPayload, static_cast<size_t>(nLength));
        // A tag seen before matches no branch but the last, so a repeated section is refused like
        // an unknown one and cannot replace what was read.
        if (strTag == "HOST" && !bHaveHost) {
            ReadHostSection(strPath, payload, nPayload, project);
            bHaveHost = true;
        } else if (strTag == "SITE" && !bHaveSite) {
            ReadSiteSection(strPath, payload, nPayload, project);
            bHaveSite = true;
        } else if (strTag == "MENU" && !bHaveMenu) {
            // The block is copied as it is; damage inside it is not noticed here.
            project.m_SettingsBlock.assign(payload.begin(), payload.end());
            project.m_nBlockOffset = nPayload;
            bHaveMenu = true;
        } else if (strTag == "FOLD" && !bHaveFolders) {
            ReadFoldersSection(strPath, payload, nPayload, project);
            bHaveFolders = true;
        } else if (strTag == "BRKP" && !bHaveBreakpoints) {
            ReadBreakpointsSection(strPath, payload, nPayload, project);
            bHaveBreakpoints = true;
        } else if (strTag == "LANG" && !bHaveLanguage) {
            ReadLanguageSection(strPath, payload, nPayload, project);
            bHaveLanguage = true;
        } else {
            ThrowDamaged(strPath, nPos, "unexpected section \"" + strTag + "\"");
        }
        // With "HOST" first, its header is at byte 12 and its 20 bytes at 24, so the next header
        // is at 44. An empty payload still moves on by the 12 header bytes, so the loop ends.
        nPos = nPayload + static_cast<size_t>(nLength);
    }
    // Only these two sections are required; when both are missing, the message names the menu.
    if (!bHaveHost || !bHaveMenu)
        ThrowDamaged(strPath, bytes.size(), bHaveMenu ? "the host section is missing" : "the menu section is missing");
    return project;
}

std::string ObjectName(const CProject& project)
{
    return "VantraMenu" + std::to_string(project.m_nObjectID);
}
