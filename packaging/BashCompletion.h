#pragma once
// The bash completion of vantra, from the program's own help: its commands, each command's options,
// project files where a project is asked for, and the values of a choice.

#include "packaging/HelpText.h"

#include <string>

std::string BashCompletion(const CProgramHelp& help);
