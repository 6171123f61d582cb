/*
 * Works out the paths of the module and the support files from one probe: whether the module file
 * lies beside the running program. The probe runs anew on each call, and nothing is cached. A
 * module named in the environment skips it.
 */
#include "host/InstallLayout.h"

#include "host/FileIO.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A build folder holds the module beside vantra; an installation never does.
bool RunsFromBuildFolder()
{
    return ::access((ExecutableFolder() + "/" + ModuleFileName()).c_str(), F_OK) == 0;
}

std::string InstalledLibraryFolder()
{
    const std::filesystem::path folder = std::filesystem::path(ExecutableFolder()) / VANTRA_LIBRARY_FROM_BINARY;
    return folder.lexically_normal().string();
}

}  // namespace

std::string ModuleFileName()
{
    return VANTRA_MODULE_FILE;
}

std::string DefaultModulePath()
{
    // A variable that is set but empty counts as unset.
    if (const char* pszModule = std::getenv("VANTRA_MODULE"); pszModule && *pszModule)
        return ChosenModulePath(pszModule);
    const std::string strFolder = RunsFromBuildFolder() ? ExecutableFolder() : InstalledLibraryFolder();
    return strFolder + "/" + ModuleFileName();
}

std::string ChosenModulePath(const std::string& strGiven)
{
    // "menu.so" becomes "./menu.so", while "lib/menu.so" stays as it is.
    return strGiven.find('/') == std::string::npos ? "./" + strGiven : strGiven;
}

std::string SupportFolder()
{
    return RunsFromBuildFolder() ? ExecutableFolder() + "/support" : InstalledLibraryFolder();
}
