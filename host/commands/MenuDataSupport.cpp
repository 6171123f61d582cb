/*
 * Holds the steps for bringing a menu from a file into a project. For JSON, the callers read the
 * file with ReadMenuJsonFile, collect ScriptLinkWarnings while they still hold the block, then
 * move the block into ProjectWithBlock. Warnings are returned as text and printed by a separate
 * call, so a caller can hold them back until the project is written.
 */
#include "host/commands/MenuDataSupport.h"

#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/menudata/LinkRules.h"
#include "model/SettingsBlock.h"

#include <cstdio>

CProject ProjectWithBlock(CProject project, std::vector<uint8_t> block, const std::string& strSource)
{
    project.m_SettingsBlock = std::move(block);
    // The incoming block is used from its first byte, so an offset left from the block it replaces
    // must not stay.
    project.m_nBlockOffset = 0;
    CHostedMenu menu(Module(), std::move(project), strSource);
    menu.Project().m_SettingsBlock = menu.StoreBlock();
    // Project() gives a reference into menu, so without the move the whole project would be
    // copied.
    return std::move(menu.Project());
}

namespace {

constexpr size_t g_nDescribedScriptLinks = 10;

class CScriptLinkVisitor : public CItemRecordVisitor {
public:
    explicit CScriptLinkVisitor(const std::string& strSource) : m_strSource(strSource) {}

    void Item(const CItemRecord& item) override
    {
        // The count goes up for script links alone, and goes on past the limit so that Finish can
        // tell how many were left out: 13 such links give 10 full warnings and "3 more items link
        // to script".
        if (LinkRisk(item.m_strURL) == ELinkRisk::Script && m_nFound++ < g_nDescribedScriptLinks)
            m_Warnings.push_back(m_strSource + ": item " + std::to_string(m_nItem) + " " + QuotedText(item.m_strText) +
                                 " links to script, which runs when a visitor clicks it: " + QuotedText(item.m_strURL));
        // Counts every item visited, with or without script, so the number shown is the item's
        // place from 0 in reading order.
        ++m_nItem;
    }
    std::vector<std::string> Finish()
    {
        if (m_nFound > g_nDescribedScriptLinks)
            m_Warnings.push_back(m_strSource + ": " + std::to_string(m_nFound - g_nDescribedScriptLinks) +
                                 " more items link to script");
        // Moves the list out, so Finish is to be called once, after the last item.
        return std::move(m_Warnings);
    }

private:
    // A reference, not a copy: the string must outlive the visitor.
    const std::string& m_strSource;
    std::vector<std::string> m_Warnings;
    size_t m_nFound = 0;
    int64_t m_nItem = 0;
};

}  // namespace

std::vector<std::string> ScriptLinkWarnings(std::span<const uint8_t> block, const std::string& strSource)
{
    CScriptLinkVisitor visitor(strSource);
    ReadSettingsBlock(block, visitor);
    return visitor.Finish();
}

void PrintWarnings(const std::vector<std::string>& warnings)
{
    for (const std::string& strWarning : warnings)
        std::fprintf(stderr, "vantra: warning: %s\n", ShownText(strWarning).c_str());
}

CImportedMenu ReadMenuJsonFile(const std::string& strPath)
{
    std::vector<uint8_t> bytes = ReadWholeFile(strPath, g_nMaxMenuFileBytes, "JSON menu");
    try {
        CMenuJsonLimits limits;
        limits.m_nMaxBlockBytes = g_nMaxBlockBytes;
        return ImportMenuJson(bytes, NewObjectBlock(Module()), limits);
    } catch (const CMenuJsonError& e) {
        std::string strWhere = ShownPath(strPath) + ":" + std::to_string(e.m_nLine) + ":" + std::to_string(e.m_nColumn);
        if (!e.m_strPath.empty())
            strWhere += ": " + e.m_strPath;
        throw CHostError(strWhere + ": " + e.what());
    }
}
