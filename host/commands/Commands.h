#pragma once
// Each command of vantra adds itself to the program's command line.

#include <CLI/CLI.hpp>

void AddNewCommand(CLI::App& app);
void AddShowCommand(CLI::App& app);
void AddBlockCommand(CLI::App& app);
void AddEmitCommand(CLI::App& app);
void AddLinksCommand(CLI::App& app);
void AddPreviewCommand(CLI::App& app);
void AddSiteCommand(CLI::App& app);
void AddPublishCommand(CLI::App& app);
void AddUnpublishCommand(CLI::App& app);
void AddExportCommand(CLI::App& app);
void AddImportCommand(CLI::App& app);
void AddLanguageCommand(CLI::App& app);
void AddEditCommand(CLI::App& app);
// pages, folders and breakpoints: the host's own lists of a project.
void AddHostListCommands(CLI::App& app);

// --module and --version, before the commands; the closing part of the program's help, after them
// (a command takes its parent's footer when it is added).
void AddProgramOptions(CLI::App& app);
void AddProgramFooter(CLI::App& app);
