#pragma once
// The one way vantra creates and changes project files. A change reads, alters and saves the project
// under an exclusive lock, so that commands running at once lose no update; a save replaces the
// file (the target, when the project's name is a symbolic link) whole, keeping its permission bits,
// and leaves nothing else beside it, even when the command is interrupted or killed.

#include "host/ProjectFile.h"

#include <functional>
#include <string>

// Whether a change names items by their numbers, which a change made meanwhile by another command
// can shift.
enum class EItemNumbers { NotUsed, Used };

// Reads the project, lets change alter it and saves it, all under the project's lock. A command
// that has to wait for the lock says so on standard error at once, and, when it names items by
// number, warns that they may have been renumbered. When change raises, nothing is saved. Raises
// CUsageError for "-" (standard input cannot be saved back) and CHostError naming the file when it
// cannot be read, is damaged or cannot be saved, also when the saved project would be larger than
// the projects commands read (g_nMaxProjectBytes): then the file stays as it was.
void ChangeProjectFile(const std::string& strPath, const std::function<void(CProject&)>& change,
                       EItemNumbers eNumbers = EItemNumbers::NotUsed);

// The same for a change that may come to nothing (an edit that was cancelled): the project is saved
// only when change answers true, and otherwise left as it was, byte for byte. Answers whether it
// was saved.
bool EditProjectFile(const std::string& strPath, const std::function<bool(CProject&)>& change,
                     EItemNumbers eNumbers = EItemNumbers::NotUsed);
// Writes the project in full over strPath, as EditProjectFile does after its change; for a change
// that saves before it returns, under the lock EditProjectFile holds. A failure is a CHostError.
void SaveProjectFile(const std::string& strPath, const CProject& project);

// Creates the project file; an existing file of that name, even one made at the same moment by
// another command, is never replaced (CHostError), nor is a project saved that commands could not
// read again. "-" writes the project to standard output.
void CreateProjectFile(const std::string& strPath, const CProject& project);
