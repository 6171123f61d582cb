#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file, or standard input for "-"; raises CHostError naming the file when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& strPath);

// The folder of the running program, without a trailing "/".
std::string ExecutableFolder();

// Writes a temporary file beside the target, flushes it to disk and renames it over the target, so
// that the target is either the old file or the whole new one. Raises CHostError on failure.
void WriteFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes);
