#pragma once
// The local files that publishing may copy into a site, which anyone may read: regular files alone,
// and none of the kernel's live views (/proc, /sys, /dev and file systems of their kind), whose
// "files" hold a process's environment, its memory or the machine's devices.

#include <filesystem>
#include <sys/types.h>

namespace Platform {

// The file opened for reading, or -1 (errno set: EACCES for a file of the system's own, EINVAL for
// anything but a regular file). nMode receives its permission bits, which its copy keeps.
int OpenPublishableSource(const std::filesystem::path& source, mode_t& nMode);

}  // namespace Platform
