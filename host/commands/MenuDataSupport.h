#pragma once
// What the commands that bring menus in from files share.

#include "host/HostedMenu.h"
#include "host/menudata/MenuJson.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The largest JSON menu and HTML page vantra reads: a JSON menu of a million items takes about 150 MiB.
inline constexpr uint64_t g_nMaxMenuFileBytes = uint64_t{1} << 30;

// The project with the block as a new object of the module stores it after loading it: what the
// module makes of the block is what the project keeps. strSource names the block's origin in messages.
CProject ProjectWithBlock(CProject project, std::vector<uint8_t> block, const std::string& strSource);

// The JSON menu of a file ("-" for standard input) as a settings block; raises CHostError naming the
// file, the place and what is wrong.
CImportedMenu ReadMenuJsonFile(const std::string& strPath);

// Warnings naming the items of a block whose links run script when a visitor clicks them
// (javascript:, vbscript:, data:), the first few of them; strSource names the block's origin. The
// links stay as they are: a menu of one's own may mean them.
std::vector<std::string> ScriptLinkWarnings(std::span<const uint8_t> block, const std::string& strSource);

// Prints each warning on standard error.
void PrintWarnings(const std::vector<std::string>& warnings);
