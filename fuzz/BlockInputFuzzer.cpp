// vantra's --block input: a raw settings block in a new project frame, loaded through the module.
#include "fuzz/HostedMenuChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzedModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (std::optional<CHostedMenu> menu = OpenHostedMenu(ProjectOfBlock({pData, pData + nSize}), "fuzz input"))
        RequireSoundMenu(*menu);
    return 0;
}
