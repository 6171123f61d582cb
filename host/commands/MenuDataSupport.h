#pragma once
// What the commands that bring menus in from files share.

#include "HostedMenu.h"
#include "MenuJson.h"

#include <string>
#include <vector>

// Puts the block into the project, has a new object of the module load it and saves the project with
// the block as the object stores it then. strSource names the block's origin in messages.
void SaveProjectWithBlock(const std::string& strProject, CProject project, std::vector<uint8_t> block,
                          const std::string& strSource);

// The JSON menu of a file ("-" for standard input) as a settings block; raises CHostError naming the
// file, the place and what is wrong.
CImportedMenu ReadMenuJsonFile(const std::string& strPath);
