#pragma once
// The manual page vantra(1) in roff, from the program's own help.

#include "packaging/HelpText.h"

#include <string>

std::string ManPage(const CProgramHelp& help);
