#include "site/XmlArena.h"

#include <algorithm>

namespace {
// Blocks start small, for the few elements of a small project, and double up to a size where one
// more allocation per megabyte no longer shows.
constexpr size_t kFirstBlockBytes = 4 * 1024;
constexpr size_t kLargestBlockBytes = 1024 * 1024;
}  // namespace

void CXmlArena::StartBlock(size_t nAtLeast)
{
    const size_t nBytes = std::max(nAtLeast, m_nNextBlockBytes ? m_nNextBlockBytes : kFirstBlockBytes);
    // operator new[] of std::byte gives memory aligned for any fundamental type.
    m_Blocks.emplace_back(new std::byte[nBytes]);
    m_pNext = m_Blocks.back().get();
    m_nLeft = nBytes;
    m_nNextBlockBytes = std::min(kLargestBlockBytes, std::max(nBytes, m_nNextBlockBytes) * 2);
}

void CXmlArena::Release()
{
    m_Blocks.clear();
    m_pNext = nullptr;
    m_nLeft = 0;
    m_nNextBlockBytes = 0;
}
