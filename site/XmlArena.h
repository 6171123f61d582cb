#pragma once
// Fast path for bench/SiteStructureBench.cpp speed_vs_pugixml (at least 1.2) and small_over_large_speed (at least 0.5).
// Memory for one document's elements, attribute blocks and tag names, taken from large blocks and
// given back all at once: a large site structure holds millions of elements, and one heap block
// each would cost more than reading them.

#include <cstddef>
#include <memory>
#include <vector>

class CXmlArena {
public:
    CXmlArena() = default;
    CXmlArena(const CXmlArena&) = delete;
    CXmlArena& operator=(const CXmlArena&) = delete;

    // nBytes at an address aligned for any of the document's types (pointers, 32-bit lengths and
    // characters); valid until Release().
    void* Allocate(size_t nBytes)
    {
        nBytes = (nBytes + kAlignment - 1) & ~(kAlignment - 1);
        if (nBytes > m_nLeft)
            StartBlock(nBytes);
        void* pMemory = m_pNext;
        m_pNext += nBytes;
        m_nLeft -= nBytes;
        return pMemory;
    }

    // Gives back every block; what was made in them must have been destroyed before.
    void Release();

private:
    static constexpr size_t kAlignment = alignof(void*);

    void StartBlock(size_t nAtLeast);

    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
    std::byte* m_pNext = nullptr;
    size_t m_nLeft = 0;
    size_t m_nNextBlockBytes = 0;
};
