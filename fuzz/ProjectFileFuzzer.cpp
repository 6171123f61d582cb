// vantra opening a project file: the host's frame, then the object's block through the module.
#include "fuzz/HostedMenuChecks.h"
#include "host/ProjectFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzedModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CProject project;
    try {
        project = ParseProjectFile({pData, nSize}, "fuzz input");
    } catch (const CHostError&) {
        return 0;
    }

    // The frame vantra reads is the frame it writes back.
    const std::vector<uint8_t> encoded = EncodeProjectFile(project);
    try {
        const CProject reread = ParseProjectFile(encoded, "re-encoded project");
        Require(reread.m_nObjectID == project.m_nObjectID && reread.m_rcObject == project.m_rcObject &&
                    reread.m_SettingsBlock == project.m_SettingsBlock,
                "a re-encoded project reads back the same host data and block");
        Require(EncodeProjectFile(reread) == encoded, "a re-encoded project encodes to the same bytes");
    } catch (const CHostError&) {
        Require(false, "vantra reads every project it writes");
    }

    if (std::optional<CHostedMenu> menu = OpenHostedMenu(std::move(project), "fuzz input"))
        RequireSoundMenu(*menu);
    return 0;
}
