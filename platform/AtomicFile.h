#pragma once
// Files that appear whole or not at all. The new content is written into a file without a name in
// the target's folder and given the target's name only when it is complete and on disk, so that an
// interrupted or killed writer leaves nothing behind. Where the file system has no unnamed files, a
// hidden temporary beside the target takes its place; ClearStaleTemporaries removes those that a
// killed writer left.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <sys/types.h>

namespace Platform {

enum class EPlacement {
    Replace,    // the target is replaced; a file already there keeps its permission bits
    CreateNew,  // fails with EEXIST when the target exists; the new file follows the umask
};

// Writes through fd; true when every byte was written.
using CFileWriter = std::function<bool(int fd)>;

// Creates the file of the target through write, flushes it and names it. A symbolic link at the
// target is replaced, not followed; callers that mean the link's target resolve it first
// (ResolveLinks). 0 on success, else the errno value of the step that failed; the target is then as
// before.
int WriteFileAtomically(const std::filesystem::path& target, EPlacement ePlacement, const CFileWriter& write);
int WriteFileAtomically(const std::filesystem::path& target, EPlacement ePlacement, std::span<const uint8_t> bytes);
// The same replacing the target with a file of these permission bits, whatever the target had: a
// copy keeps its source's bits, so that a private file stays private.
int WriteFileAtomicallyWithMode(const std::filesystem::path& target, mode_t nMode, const CFileWriter& write);

// The same without unnamed files, as on file systems that have none; for tests of that path.
int WriteFileThroughNamedTemporary(const std::filesystem::path& target, EPlacement ePlacement,
                                   const CFileWriter& write);

// Removes the hidden temporaries that writers of this target left when they were killed. Only safe
// while the caller alone writes the target (it holds the target's lock).
void ClearStaleTemporaries(const std::filesystem::path& target);

// Whether a folder entry is a temporary of the target's writers.
bool IsTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& entry);

// The file that a path names once every symbolic link along its last components is followed (at
// most 40); the path itself when it is no link. A dangling link yields the path it points to.
std::filesystem::path ResolveLinks(const std::filesystem::path& path, int& nError);

// Removes the hidden temporary this process is writing, if any; safe inside a signal handler.
void DiscardPendingTemporary();

}  // namespace Platform
