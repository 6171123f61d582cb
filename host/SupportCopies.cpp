/*
 * Collects the support files the module asks for, with their links and bytes in memory, then turns
 * that list into page inputs. GatherSupportFiles runs first, and PageInputs takes its result, so
 * the page links only to files that were read.
 */
#include "host/SupportCopies.h"

#include "host/HostPublishFolders.h"
#include "host/ShownText.h"
#include "host/SupportFiles.h"
#include "platform/WideString.h"

#include <cstdio>

std::vector<CSupportCopy> GatherSupportFiles(CExtensionInterface& object, const std::vector<std::u16string>& folders)
{
    CStringArray names;
    object.IncludeResource(names);
    std::vector<CSupportCopy> copies;
    for (const std::u16string& strName : names) {
        // An unknown file is skipped with a warning, so it gets neither a copy nor a link.
        if (!IsKnownSupportFile(strName)) {
            std::fprintf(stderr,
                         "vantra: warning: the module asks for the support file %s, which vantra does not carry\n",
                         QuotedText(strName).c_str());
            continue;
        }
        copies.push_back({strName, HostFileLink(folders, strName), ReadSupportFile(strName)});
    }
    return copies;
}

CPageInputs PageInputs(const CProject& project, const std::vector<CSupportCopy>& copies)
{
    CPageInputs inputs;
    inputs.m_strObjectName = Utf8ToUtf16(ObjectName(project));
    inputs.m_strLanguage = project.m_strLanguage;
    inputs.m_BreakpointWidths = project.m_BreakpointWidths;
    for (const CSupportCopy& copy : copies) {
        // The icon font brings its class rules with it; anything else is linked as a script, in
        // the order of the copies. A new support file that is no script needs a branch here.
        if (copy.m_strName == g_strIconFontFile) {
            inputs.m_strIconFontLink = copy.m_strLink;
            inputs.m_strIconClassRules = Utf8ToUtf16(IconClassRules());
        } else {
            inputs.m_ScriptLinks.push_back(copy.m_strLink);
        }
    }
    return inputs;
}
