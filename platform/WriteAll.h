#pragma once
// Writing a whole buffer through a descriptor that may take it in parts.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

// Writes every byte, again after a signal interrupts; false when the descriptor takes no more.
bool WriteAll(int fd, const void* pData, size_t nSize);

inline bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}

}  // namespace Platform
