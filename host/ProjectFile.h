#pragma once
// The host's project file: the host's own data about the menu object, framing the object's
// settings block exactly as the module stores it.
//
// Layout (little-endian): the 8 bytes "VANTRAPJ", a 32-bit format version, then sections of a
// 4-byte tag, a 64-bit length and that many bytes:
//   "HOST"  object identifier (int32), rectangle left, top, right, bottom (4 x int32)
//   "SITE"  the site's folders and pages (ProjectSite.h); a file without it has no pages
//   "MENU"  the settings block
//   "FOLD"  the publish-folder list: a count, then that many strings ("pdf|files")
//   "BRKP"  the breakpoints: a count, then that many maximum widths in pixels (int32, above 0)
//   "LANG"  the language of published pages: one string, a language tag
// Counts and strings are encoded as in the settings block. A file without "FOLD", "BRKP" or "LANG"
// (written before the host kept them) gets the defaults of a new project.

#include "boundary/Rect.h"
#include "host/PageLanguage.h"
#include "host/ProjectSite.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CProject {
public:
    // The page's layouts: the desktop layout is number 0 and has no width limit; breakpoint n (from 1)
    // applies up to m_BreakpointWidths[n - 1] pixels.
    static std::vector<int32_t> DefaultBreakpointWidths() { return {768, 480}; }

    // False for a bare settings block, whose object keeps the identifier stored in it.
    bool m_bHasHostData = true;
    int32_t m_nObjectID = 1;
    CRect m_rcObject{0, 0, 250, 400};
    CSitePages m_SitePages = NewProjectSitePages();
    std::vector<uint8_t> m_SettingsBlock;
    // The host's publish-folder list, handed to the module in order; a new project maps nothing.
    std::vector<std::u16string> m_PublishFolders;
    std::vector<int32_t> m_BreakpointWidths = DefaultBreakpointWidths();
    // The lang attribute of published pages; always a language tag (IsLanguageTag).
    std::u16string m_strLanguage{g_strDefaultPageLanguage};
    // Where the settings block starts within the file it was read from, for messages.
    uint64_t m_nBlockOffset = 0;
};

// Raises CHostError naming the file ("-" is standard input), and the byte offset where the frame is
// damaged; a file that does not begin like a project is refused before the rest is read, and so is
// one larger than g_nMaxProjectBytes. Changing a project goes through ProjectStore.h.
CProject ReadProjectFile(const std::string& strPath);
// The same from an open descriptor, read from where it stands.
CProject ReadProjectFrom(int fd, const std::string& strPath);
// The same from bytes already in memory; strPath names them in messages.
CProject ParseProjectFile(std::span<const uint8_t> bytes, const std::string& strPath);
std::vector<uint8_t> EncodeProjectFile(const CProject& project);

// The identifier that replaces "$ID$" in published pages.
std::string ObjectName(const CProject& project);
